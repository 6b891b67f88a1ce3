#include "shell/WaylandActivation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <dlfcn.h>
#include <wayland-client-core.h>

#include <cstring>

namespace {
// libwayland-client as Qt's Wayland plugin loaded it, taken at run time: the program links nothing
// of Wayland's, and on X the library is not even loaded.
struct WaylandClient {
    decltype(&wl_display_create_queue) createQueue = nullptr;
    decltype(&wl_proxy_create_wrapper) createWrapper = nullptr;
    decltype(&wl_proxy_wrapper_destroy) destroyWrapper = nullptr;
    decltype(&wl_proxy_set_queue) setQueue = nullptr;
    decltype(&wl_proxy_marshal_flags) marshal = nullptr;
    decltype(&wl_proxy_add_listener) addListener = nullptr;
    decltype(&wl_display_roundtrip_queue) roundtrip = nullptr;
    decltype(&wl_display_flush) flush = nullptr;
    const wl_interface *registry = nullptr;
    const wl_interface *surface = nullptr;
    const wl_interface *seat = nullptr;
};

template<typename Symbol> bool resolve(void *library, const char *name, Symbol &symbol)
{
    symbol = reinterpret_cast<Symbol>(dlsym(library, name));
    return symbol != nullptr;
}

const WaylandClient *waylandClient()
{
    static const WaylandClient *const loaded = []() -> const WaylandClient * {
        static WaylandClient client;
        void *library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
        const bool complete = library && resolve(library, "wl_display_create_queue", client.createQueue)
                              && resolve(library, "wl_proxy_create_wrapper", client.createWrapper)
                              && resolve(library, "wl_proxy_wrapper_destroy", client.destroyWrapper)
                              && resolve(library, "wl_proxy_set_queue", client.setQueue)
                              && resolve(library, "wl_proxy_marshal_flags", client.marshal)
                              && resolve(library, "wl_proxy_add_listener", client.addListener)
                              && resolve(library, "wl_display_roundtrip_queue", client.roundtrip)
                              && resolve(library, "wl_display_flush", client.flush)
                              && resolve(library, "wl_registry_interface", client.registry)
                              && resolve(library, "wl_surface_interface", client.surface)
                              && resolve(library, "wl_seat_interface", client.seat);
        return complete ? &client : nullptr;
    }();
    return loaded;
}

// xdg-activation-v1, version 1 (wayland-protocols, staging): the messages in the order of the
// protocol's XML, with the argument signatures and types that wayland-scanner would write.
enum ActivationRequest : uint32_t { getActivationToken = 1, activate = 2 };
enum TokenRequest : uint32_t { setSerial = 0, setAppId = 1, setSurface = 2, commit = 3, destroyToken = 4 };
constexpr uint32_t getRegistry = 1; // wl_display
constexpr uint32_t bind = 0;        // wl_registry

struct ActivationProtocol {
    explicit ActivationProtocol(const WaylandClient &client)
        : client(client)
    {
    }
    ~ActivationProtocol() = default;
    Q_DISABLE_COPY_MOVE(ActivationProtocol) // the messages point into the object

    const WaylandClient &client;
    const wl_interface *types[6]{&token, nullptr, client.surface, nullptr, client.seat, client.surface};
    wl_message activationRequests[3]{{"destroy", "", types},
                                     {"get_activation_token", "n", types},
                                     {"activate", "so", types + 1}};
    wl_message tokenRequests[5]{{"set_serial", "uo", types + 3},
                                {"set_app_id", "s", types + 1},
                                {"set_surface", "o", types + 5},
                                {"commit", "", types},
                                {"destroy", "", types}};
    wl_message tokenEvents[1]{{"done", "s", types + 1}};
    wl_interface activation{"xdg_activation_v1", 1, 3, activationRequests, 0, nullptr};
    wl_interface token{"xdg_activation_token_v1", 1, 5, tokenRequests, 1, tokenEvents};
};

// A token is an opaque string that goes back to the compositor as it came; one longer than any
// compositor makes is not sent back.
constexpr size_t longestToken = 1024;

// The client's own event queue on Qt's connection, with xdg_activation_v1 bound on it: Qt's queue
// and its dispatching stay as they are.
struct ActivationConnection {
    ActivationConnection(wl_display *display, const WaylandClient &client)
        : display(display)
        , client(client)
        , protocol(client)
        , queue(client.createQueue(display))
    {
        static struct {
            void (*global)(void *, wl_proxy *, uint32_t, const char *, uint32_t);
            void (*globalRemove)(void *, wl_proxy *, uint32_t);
        } listener{&ActivationConnection::onGlobal, [](void *, wl_proxy *, uint32_t) {}};
        auto *wrapper = static_cast<wl_proxy *>(client.createWrapper(display));
        client.setQueue(wrapper, queue);
        registry = client.marshal(wrapper, getRegistry, client.registry, 1, 0, nullptr);
        client.destroyWrapper(wrapper);
        client.addListener(registry, listenerFunctions(&listener), this);
        client.roundtrip(display, queue);
    }

    template<typename Listener> static void (**listenerFunctions(Listener *listener))()
    {
        return reinterpret_cast<void (**)()>(listener);
    }

    static void onGlobal(void *data, wl_proxy *registry, uint32_t name, const char *interface, uint32_t version)
    {
        auto *self = static_cast<ActivationConnection *>(data);
        if (!interface || version < 1)
            return;
        if (!self->activation && std::strcmp(interface, self->protocol.activation.name) == 0)
            self->activation = self->client.marshal(registry, bind, &self->protocol.activation, 1, 0, name,
                                                    self->protocol.activation.name, 1, nullptr);
    }

    wl_display *display;
    const WaylandClient &client;
    const ActivationProtocol protocol;
    wl_event_queue *queue;
    wl_proxy *registry = nullptr;
    wl_proxy *activation = nullptr;
};

// The window's wl_surface, while it has one.
void *surfaceOf(QPlatformNativeInterface *native, QWindow *window)
{
    return window && window->handle() ? native->nativeResourceForWindow("surface", window) : nullptr;
}

// The app_id that Qt gives the program's toplevels.
QByteArray applicationId()
{
    QString name = QGuiApplication::desktopFileName();
    if (name.endsWith(QLatin1String(".desktop")))
        name.chop(8);
    if (name.isEmpty())
        name = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    return name.toUtf8();
}

// One token, asked for and used at once: every compositor answers a commit with its token, so
// one roundtrip on the client's queue brings it.
struct TokenAnswer {
    const ActivationConnection &connection;
    void *surface;
};

void onDone(void *data, wl_proxy *, const char *token)
{
    const auto *answer = static_cast<const TokenAnswer *>(data);
    const size_t length = token ? strnlen(token, longestToken + 1) : 0;
    if (length == 0 || length > longestToken)
        return;
    const ActivationConnection &connection = answer->connection;
    connection.client.marshal(connection.activation, activate, nullptr, 1, 0, token, answer->surface);
    connection.client.flush(connection.display);
}

// The asking surface is the owner's: the notice opens over the window the user worked in last.
void askWithToken(const ActivationConnection &connection, QPlatformNativeInterface *native, QWindow *window,
                  void *surface)
{
    static struct {
        void (*done)(void *, wl_proxy *, const char *);
    } listener{&onDone};
    const WaylandClient &client = connection.client;
    wl_proxy *token = client.marshal(connection.activation, getActivationToken, &connection.protocol.token, 1, 0,
                                     nullptr);
    TokenAnswer answer{connection, surface};
    client.addListener(token, ActivationConnection::listenerFunctions(&listener), &answer);
    // No set_serial: the client asks only while it has no focused window, so its last input serial
    // belongs to a surface that has lost the keyboard focus, and wlroots answers such a token with
    // one that activates nothing (sway then shows no cue).
    client.marshal(token, setAppId, nullptr, 1, 0, applicationId().constData());
    if (void *asking = surfaceOf(native, window->transientParent()))
        client.marshal(token, setSurface, nullptr, 1, 0, asking);
    client.marshal(token, commit, nullptr, 1, 0);
    client.roundtrip(connection.display, connection.queue);
    client.marshal(token, destroyToken, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
}
} // namespace

bool askWaylandActivation(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    void *surface = display ? surfaceOf(native, window) : nullptr;
    const WaylandClient *client = surface ? waylandClient() : nullptr;
    if (!client)
        return false;
    static const ActivationConnection connection(display, *client);
    if (!connection.activation)
        return false;
    askWithToken(connection, native, window, surface);
    return true;
}
