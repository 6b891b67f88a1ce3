#!/usr/bin/python3
"""Uses the running client as a screen reader's user does, through the accessibility bus.

Every window the client opens is read: each control a user can act on must carry a name, its
role, and the action a screen reader offers (press for buttons, links and menu items, toggle
for radio buttons). Then the
actions are done through the bus, and each must do what a click does: the request it sends is
read from the demo service's log, the windows it opens and closes from the tree, the text it
copies from the clipboard. Prints what it finds; exits 1 on the first fault.

Usage: screen-reader-walk.py SERVICE-LOG
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

SERVICE_LOG = sys.argv[1]
PHONE, PASSWORD = '13800138000', 'demo2026'

# Roles of controls a user acts on, and the action each must offer.
ACTIONS = {
    pyatspi.ROLE_PUSH_BUTTON: 'Press',
    pyatspi.ROLE_LINK: 'Press',
    pyatspi.ROLE_RADIO_BUTTON: 'Toggle',
    pyatspi.ROLE_MENU_ITEM: 'Press',
    pyatspi.ROLE_TEXT: 'SetFocus',
    pyatspi.ROLE_PASSWORD_TEXT: 'SetFocus',
    pyatspi.ROLE_TABLE: None,
}


def fail(message, tree=None):
    print('screen-reader-walk: ' + message, flush=True)
    if tree is not None:
        print(describe(tree), flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds=15, state=None):
    """Polls probe until it gives something; on giving up, state() tells what was seen instead."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):  # the bus's events
            pass
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail('gave up waiting for ' + what + (' (' + state() + ')' if state else ''))


class ShownPopups:
    """Popup menus are no window of the application's: a screen reader meets them as they show."""

    def __init__(self):
        self.menus = []
        pyatspi.Registry.registerEventListener(self.note, 'object:state-changed:showing')

    def note(self, event):
        if event.detail1 and role(event.source) == pyatspi.ROLE_POPUP_MENU:
            self.menus.append(event.source)

    def next(self):
        return self.menus.pop(0) if self.menus else None


# Roles are compared as roles: their names differ between at-spi versions ("push button", "button").
def role(node):
    return node.getRole()


def role_name(node):
    return node.getRoleName()


def actions(node):
    try:
        interface = node.queryAction()
    except NotImplementedError:
        return []
    return [interface.getName(i) for i in range(interface.nActions)]


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def describe(node, depth=0):
    lines = ['  ' * depth + f'[{role_name(node)}] {node.name!r} {actions(node)}']
    for child in node:
        if child is not None:
            lines.append(describe(child, depth + 1))
    return '\n'.join(lines)


def client():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'dialvps':
            return app
    return None


def window(name, kind=pyatspi.ROLE_FRAME):
    app = client()
    if app is None:
        return None
    for top in app:
        try:
            if top is not None and role(top) == kind and top.name == name:
                return top
        except GLib.GError:
            continue  # a window that closes while the windows are read is gone from the bus
    return None


def alerts():
    app = client()
    return [top for top in app if top is not None and is_alert(top)] if app else []


def is_alert(top):
    # A notice that closes while the windows are read is gone from the bus, not an alert.
    try:
        return role(top) == pyatspi.ROLE_ALERT
    except GLib.GError:
        return False


def control(parent, kind, name):
    for node in nodes(parent):
        if role(node) == kind and node.name == name:
            return node
    fail(f'no {kind} named {name!r} in {parent.name!r}', parent)


def act(node, name='Press'):
    interface = node.queryAction()
    for i in range(interface.nActions):
        if interface.getName(i) == name:
            interface.doAction(i)
            return
    fail(f'{role_name(node)} {node.name!r} offers no {name}')


def read_window(top, expected_role=pyatspi.ROLE_FRAME):
    """Every control a user acts on is named and offers its action."""
    if role(top) != expected_role or not top.name:
        fail(f'window read as [{role_name(top)}] {top.name!r}', top)
    count = 0
    for node in nodes(top):
        kind = role(node)
        if kind not in ACTIONS:
            continue
        count += 1
        if not node.name:
            fail(f'a {role_name(node)} without a name in {top.name!r}', top)
        wanted = ACTIONS[kind]
        if wanted and wanted not in actions(node):
            fail(f'{role_name(node)} {node.name!r} in {top.name!r} offers {actions(node)}, not {wanted}', top)
    print(f'read {top.name!r}: {count} controls, each named with its action', flush=True)


class ServiceLog:
    """The requests the demo service has received, as its log lines show them."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def requests(self):
        with open(self.path, encoding='utf-8', errors='replace') as log:
            return [line.split(' <- ', 1)[1].strip() for line in log if ' <- ' in line]

    def sms_code(self, phone):
        """The code the demo service says it sent to the phone."""
        marker = f'SMS code for {phone}: '
        with open(self.path, encoding='utf-8', errors='replace') as log:
            codes = [line.split(marker, 1)[1].strip() for line in log if marker in line]
        return codes[-1] if codes else None

    def expect(self, verb, *fields):
        """Waits for the next request of that verb, which must hold the given fields."""
        def arrived():
            fresh = self.requests()[self.seen:]
            for i, request in enumerate(fresh):
                if request.split('|')[0] == verb:
                    self.seen += i + 1
                    return request
            return None
        request = wait_for(f'a {verb} request', arrived)
        missing = [field for field in fields if field not in request.split('|')]
        if missing:
            fail(f'{request!r} lacks {missing}')
        print(f'sent {request}', flush=True)
        return request


def clipboard():
    result = subprocess.run(['xclip', '-selection', 'clipboard', '-o'], capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else None


def type_into(field, text):
    act(field, 'SetFocus')
    wait_for(f'the focus in {field.name!r}', lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(['xdotool', 'type', '--delay', '20', text], check=True)


def answer_notice(expected_text=None):
    """A notice is read as an alert with its whole text; its 确定 closes it."""
    notice = wait_for('a notice', lambda: (alerts() or [None])[0])
    read_window(notice, pyatspi.ROLE_ALERT)
    if not notice.description:
        fail('a notice without its text as its description', notice)
    if expected_text is not None and notice.description != expected_text:
        fail(f'notice says {notice.description!r}, expected {expected_text!r}')
    print(f'notice {notice.name!r}: {notice.description!r}', flush=True)
    before = len(alerts())
    act(control(notice, pyatspi.ROLE_PUSH_BUTTON, '确定'))
    wait_for('the notice to close', lambda: len(alerts()) < before)


def close(top):
    name = top.name
    act(control(top, pyatspi.ROLE_PUSH_BUTTON, '关闭'))
    wait_for(f'{name!r} to close', lambda: window(name) is None)


def main():
    log = ServiceLog(SERVICE_LOG)
    popups = ShownPopups()
    login = wait_for('the connected login window', lambda: window('登录'), 40)
    read_window(login)
    phone = control(login, pyatspi.ROLE_TEXT, '手机号码')
    password = control(login, pyatspi.ROLE_PASSWORD_TEXT, '密码')

    # Registration: the send-code button asks the service to check the number.
    act(control(login, pyatspi.ROLE_LINK, '立即注册'))
    registration = wait_for('the registration window', lambda: window('注册'))
    read_window(registration)
    type_into(control(registration, pyatspi.ROLE_TEXT, '手机号码'), '13900000001')
    act(control(registration, pyatspi.ROLE_PUSH_BUTTON, '发送验证码'))
    log.expect('验证手机号码', '13900000001')
    answer_notice()
    code = wait_for('the SMS code in the log', lambda: log.sms_code('13900000001'))
    type_into(control(registration, pyatspi.ROLE_TEXT, '验证码'), code)
    type_into(control(registration, pyatspi.ROLE_PASSWORD_TEXT, '密码'), 'reader2026')
    type_into(control(registration, pyatspi.ROLE_PASSWORD_TEXT, '确认密码'), 'reader2026')
    act(control(registration, pyatspi.ROLE_PUSH_BUTTON, '注册'))
    log.expect('注册', '13900000001', code)
    answer_notice('注册成功！')
    close(registration)

    # Recovery: both buttons say it is not open yet.
    act(control(login, pyatspi.ROLE_LINK, '找回密码'))
    recovery = wait_for('the recovery window', lambda: window('找回密码'))
    read_window(recovery)
    act(control(recovery, pyatspi.ROLE_PUSH_BUTTON, '找回密码'))
    answer_notice('暂未开放此功能，找回密码请联系作者！')
    close(recovery)

    # Login: the password is typed, never read back.
    type_into(phone, PHONE)
    type_into(password, PASSWORD)
    if PASSWORD in password.queryText().getText(0, -1) or PASSWORD in (password.description or ''):
        fail('the password field reads out its text')
    if role(password) != pyatspi.ROLE_PASSWORD_TEXT:
        fail(f'the password field holding text is read as {role_name(password)}')
    act(control(login, pyatspi.ROLE_PUSH_BUTTON, '登录'))
    log.expect('登录', PHONE)

    servers = wait_for('the server list', lambda: window('服务器列表'))
    read_window(servers)
    table = control(servers, pyatspi.ROLE_TABLE, '服务器列表')
    wait_for('the catalogue', lambda: table.queryTable().nRows > 0)

    # 开通 from the row's menu, opened from the keyboard on the selected row.
    table.queryTable().addRowSelection(0)
    table.queryComponent().grabFocus()
    wait_for('the focus in the list', lambda: table.getState().contains(pyatspi.STATE_FOCUSED))
    # The key goes to the window that has the X focus: the list's, once the window manager gave it.
    wait_for('the server list active', lambda: servers.getState().contains(pyatspi.STATE_ACTIVE))
    subprocess.run(['xdotool', 'key', 'Menu'], check=True)
    menu = wait_for('the row menu', popups.next, state=lambda: 'rows selected: %d, list focused: %s, window active: %s' % (
        table.queryTable().nSelectedRows, table.getState().contains(pyatspi.STATE_FOCUSED),
        servers.getState().contains(pyatspi.STATE_ACTIVE)))
    read_window(menu, pyatspi.ROLE_POPUP_MENU)
    act(control(menu, pyatspi.ROLE_MENU_ITEM, '开通选中的服务器类型'))
    log.expect('开通', PHONE)
    answer_notice()

    act(control(servers, pyatspi.ROLE_LINK, '管理'))
    log.expect('管理', PHONE)
    console = wait_for('the server console', lambda: window('云服务器管理'))
    read_window(console)
    for node in nodes(console):
        if role(node) == pyatspi.ROLE_PUSH_BUTTON and node.name.startswith('复制') and PASSWORD in node.name:
            fail('a copy button names its secret')

    act(control(console, pyatspi.ROLE_PUSH_BUTTON, '复制用户名'))
    wait_for('the user name on the clipboard', lambda: clipboard() == 'Administrator')
    act(control(console, pyatspi.ROLE_PUSH_BUTTON, '复制密码'))
    wait_for('the password on the clipboard', lambda: clipboard() not in (None, '', 'Administrator'))
    print('copied the user name and the password', flush=True)

    act(control(console, pyatspi.ROLE_PUSH_BUTTON, '刷新'))
    log.expect('截图', PHONE)
    act(control(console, pyatspi.ROLE_RADIO_BUTTON, 'Windows 7 64位'), 'Toggle')
    act(control(console, pyatspi.ROLE_PUSH_BUTTON, '安装'))
    log.expect('重装', '4', PHONE)
    act(control(console, pyatspi.ROLE_RADIO_BUTTON, '重启'), 'Toggle')
    act(control(console, pyatspi.ROLE_PUSH_BUTTON, '确定'))
    log.expect('重启', 'reset', PHONE)

    close(console)
    print('screen-reader-walk: every window read, every action done', flush=True)


if __name__ == '__main__':
    main()
