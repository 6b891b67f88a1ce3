#pragma once

#include <QByteArray>

// Optional parameters of webFetch, with their defaults. Pointers are the caller's in/out and
// out variables; a null pointer means the caller left the parameter out.
struct WebFetchOptions {
    int method = 0;                        // 0 GET, 1 POST, 2 HEAD; others are GET
    QByteArray body{};                     // sent when byteBody is empty
    QByteArray *cookies = nullptr;         // in/out: the Cookie header; merged result written back
    QByteArray *returnedCookies = nullptr; // out: cookies the response sets (or the merge)
    QByteArray *extraHeaders = nullptr;    // in/out: header lines, completed and written back
    QByteArray *returnedHeaders = nullptr; // out: the response's header block
    int *returnedStatus = nullptr;         // out: the HTTP status code, 0 on failure
    bool noRedirect = false;
    QByteArray byteBody{};
    QByteArray proxyAddress{};
    int timeoutSeconds = 0; // -1 library defaults, >= 1 seconds, else 15 s; the
                            // request as a whole ends after its three phases' time-outs
    QByteArray proxyUser{};
    QByteArray proxyPassword{};
    int proxyAuthMode = 1;         // 1: send the proxy credentials
    void *requestObject = nullptr; // a libcurl easy handle the caller keeps, or none
    bool mergeCookies = true;
    qsizetype bodyLimit = 0; // > 0: only the body's first bodyLimit bytes are wanted:
                             // the transfer ends once they are in, and they are the body
};

// Performs one HTTP(S) request synchronously and returns the response body; empty bytes on any
// failure. TLS certificates are always verified, against the system's certificate authorities and
// those of the PEM file that the environment variable DIALVPS_CA_FILE names.
QByteArray webFetch(const QByteArray &url, const WebFetchOptions &options = {});
