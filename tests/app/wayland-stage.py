#!/usr/bin/python3
"""Uses the client native on a headless sway as a user of a Wayland desktop does.

Types through a virtual keyboard (wtype), clicks through a virtual pointer (virtual-pointer.py),
reads the windows from sway's tree, the screen from grim and what the client asked of the
compositor from its WAYLAND_DEBUG trace. Checks that the notice is its owner's transient child,
that a click on the window it blocks asks for the notice back, that the console is the list's
child, and that a notice opened while another program has the focus, which sway then does not
focus when it maps, asks for activation itself and is shown by sway as the urgent or focused
window, over the uppermost of the client's windows. Prints what it finds;
exits 1 on the first fault.

Usage: wayland-stage.py WORK-FOLDER CLIENT DEMO-SERVICE OTHER-PROGRAM HOST
"""

import json
import os
import re
import subprocess
import sys
import time

WORK, CLIENT, SERVICE, OTHER, HOST = sys.argv[1:6]
HERE = os.path.dirname(os.path.abspath(__file__))
PHONE, PASSWORD = '13800138000', 'demo2026'
NOTICE_BUTTON_COLOUR = None  # read from the screen when the notice is known to be on top
processes = []


def fail(message):
    print('wayland-stage: ' + message, flush=True)
    for name in ('sway.log', 'service.log', 'client.log'):
        path = os.path.join(WORK, name)
        if os.path.exists(path):
            with open(path, errors='replace') as log:
                lines = log.readlines()
            print('--- ' + name, ''.join(lines[-60:]), sep='\n', flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail('waited in vain for ' + what)


def start(command, log_name, **environment):
    env = dict(os.environ, **environment)
    log = open(os.path.join(WORK, log_name), 'w')
    process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)
    processes.append(process)
    return process


def stop(process):
    process.terminate()
    process.wait(10)


def sway(*command):
    result = subprocess.run(['swaymsg', '-s', SWAYSOCK] + list(command), capture_output=True, text=True)
    if result.returncode:
        fail('swaymsg %s: %s' % (' '.join(command), result.stdout + result.stderr))
    return result.stdout


def windows():
    """The windows sway shows, by title: rectangle, focused, urgent, app_id."""
    found = {}

    def walk(node):
        if node.get('type') in ('con', 'floating_con') and node.get('pid'):
            found[node.get('name')] = node
        for child in node.get('nodes', []) + node.get('floating_nodes', []):
            walk(child)
    walk(json.loads(sway('-t', 'get_tree')))
    return found


def window(title):
    return windows().get(title)


def keys(*arguments):
    subprocess.run(['wtype'] + list(arguments), check=True)


def point(command):
    POINTER.stdin.write(command + '\n')
    POINTER.stdin.flush()
    if POINTER.stdout.readline().strip() != 'ok':
        fail('the virtual pointer did not take: ' + command)


def click(x, y, button='left'):
    point('move %d %d' % (x, y))
    point('press ' + button)
    point('release ' + button)


def pixel(x, y):
    """The colour at a point of sway's screen, from grim's PPM picture."""
    shot = subprocess.run(['grim', '-t', 'ppm', '-'], capture_output=True, check=True).stdout
    header = re.match(rb'P6\s+(\d+)\s+(\d+)\s+255\s', shot)
    width = int(header.group(1))
    offset = header.end() + 3 * (y * width + x)
    return tuple(shot[offset:offset + 3])


class Trace:
    """What the client asked of the compositor: its toplevels, their parents and activations."""

    def __init__(self):
        self.path = os.path.join(WORK, 'client.log')
        self.read_up_to = 0

    def lines(self):
        with open(self.path, errors='replace') as log:
            return log.readlines()

    def mark(self):
        self.read_up_to = len(self.lines())

    def toplevels(self):
        """title -> (toplevel, surface, parent toplevel or None), for the latest of each title."""
        surfaces, toplevel_surface, parents, titles = {}, {}, {}, {}
        for line in self.lines():
            if m := re.search(r'(xdg_surface[@#]\d+)\.get_toplevel\(new id (xdg_toplevel[@#]\d+)\)', line):
                toplevel_surface[m.group(2)] = surfaces.get(m.group(1))
                parents[m.group(2)] = None
            elif m := re.search(r'get_xdg_surface\(new id (xdg_surface[@#]\d+), (wl_surface[@#]\d+)\)', line):
                surfaces[m.group(1)] = m.group(2)
            elif m := re.search(r'(xdg_toplevel[@#]\d+)\.set_parent\((xdg_toplevel[@#]\d+|nil)\)', line):
                parents[m.group(1)] = None if m.group(2) == 'nil' else m.group(2)
            elif m := re.search(r'(xdg_toplevel[@#]\d+)\.set_title\("(.*)"\)', line):
                titles[m.group(2)] = m.group(1)
        return {title: (top, toplevel_surface.get(top), parents.get(top)) for title, top in titles.items()}

    def activations_since_mark(self):
        return re.findall(r'xdg_activation_v1[@#]\d+\.activate\("[^"]*", (wl_surface[@#]\d+)\)',
                          ''.join(self.lines()[self.read_up_to:]))


def expect_child(trace, child, owner):
    tops = trace.toplevels()
    if child not in tops or owner not in tops:
        fail('the trace has no toplevel titled %s or %s' % (child, owner))
    if tops[child][2] != tops[owner][0]:
        fail('%s is not the transient child of %s: set_parent(%s), %s is %s'
             % (child, owner, tops[child][2], owner, tops[owner][0]))
    print('%s: xdg_toplevel.set_parent(%s), the toplevel of %s' % (child, tops[child][2], owner), flush=True)


def close_notice():
    sway('[title="^提示$"]', 'focus')
    wait_for('the notice focused', lambda: (window('提示') or {}).get('focused'))
    keys('-k', 'Return')
    wait_for('the notice closed', lambda: window('提示') is None)


def wrong_password_notice_comes_back(trace):
    """A click on the login window away from its notice asks for the notice back."""
    login = wait_for('the login window', lambda: window('登录'), 60)
    r = login['rect']
    click(r['x'] + 117, r['y'] + 56)  # the phone number field
    keys(PHONE)
    keys('-k', 'Tab')
    keys('wrong-password')
    keys('-k', 'Return')
    notice = wait_for('the wrong password notice', lambda: window('提示'))
    expect_child(trace, '提示', '登录')
    n = notice['rect']
    button = (n['x'] + 220, n['y'] + 124)  # 确定, inside the login window's rectangle
    wait_for('the notice focused', lambda: window('提示')['focused'])
    global NOTICE_BUTTON_COLOUR
    NOTICE_BUTTON_COLOUR = pixel(*button)
    trace.mark()
    if not r['y'] + 30 < n['y']:
        fail('the notice %s covers the login window %s where the click goes' % (n, r))
    click(r['x'] + 100, r['y'] + 30)
    tops = trace.toplevels()
    # Qt 6.4 itself asks for its focus window at every change of focus object: the login window,
    # once the compositor gave it the focus. The client's own answer is the last word.
    asked = wait_for('an activation request for the notice after the click',
                     lambda: tops['提示'][1] in trace.activations_since_mark() and trace.activations_since_mark())
    if asked[-1] != tops['提示'][1]:
        fail('the last activation request after the click is not for the notice: %s (notice %s)'
             % (asked, tops['提示'][1]))
    state = wait_for('the notice focused or urgent',
                     lambda: (lambda w: w and (w['focused'] or w['urgent']) and w)(window('提示')))
    on_top = pixel(*button) == NOTICE_BUTTON_COLOUR
    print('after a click on the login window: activation requests %s, the last for the notice; sway shows the '
          'notice %s, %s' % (asked, 'focused' if state['focused'] else 'urgent',
                             'over its owner' if on_top else 'under its owner'), flush=True)
    if state['focused'] and not on_top:
        fail('the notice has the focus but is hidden behind the login window')
    close_notice()


def console_is_the_lists_child(trace):
    login = window('登录')
    r = login['rect']
    sway('[title="^登录$"]', 'focus')
    click(r['x'] + 117, r['y'] + 104)  # the password field
    keys('-M', 'ctrl', 'a', '-m', 'ctrl')
    keys(PASSWORD)
    keys('-k', 'Return')
    listing = wait_for('the server list', lambda: window('服务器列表'))
    l = listing['rect']
    row = (l['x'] + 100, l['y'] + 56)  # the catalogue's first row

    def activation_asked():
        # 开通 from the row's menu, which opens at the pointer, once the catalogue is there.
        click(*row)
        click(*row, 'right')
        click(row[0] + 40, row[1] + 12)
        return wait_for_briefly(lambda: window('提示'))
    wait_for('the answer to 开通', activation_asked, 40)
    close_notice()

    def console_opened():
        # 管理 answers once the list has heard from the service.
        click(l['x'] + 493, l['y'] + 465)
        return wait_for_briefly(lambda: window('云服务器管理'))
    wait_for('the console', console_opened, 40)
    expect_child(trace, '云服务器管理', '服务器列表')

    # 管理 again, with the console open: the console is asked forward.
    console = trace.toplevels()['云服务器管理'][1]
    sway('[title="^服务器列表$"]', 'focus')
    wait_for('the list focused', lambda: window('服务器列表')['focused'])
    trace.mark()
    click(l['x'] + 493, l['y'] + 465)
    wait_for('an activation request for the open console', lambda: console in trace.activations_since_mark())
    print('管理 with the console open: activation asked for the console', flush=True)


def wait_for_briefly(probe):
    end = time.monotonic() + 2
    while time.monotonic() < end:
        if found := probe():
            return found
        time.sleep(0.1)
    return None


def notice_in_the_background_reaches_the_user(trace, service):
    """A notice that opens while another program has the focus asks for activation itself."""
    # sway focuses every window it maps; from here on it leaves the notice unfocused, as a desktop
    # that prevents focus stealing does, so that only the client's activation request can reach
    # the user. Qt asks for none while the client has no focused window.
    sway('no_focus', '[title="^提示$"]')
    start([OTHER], 'other.log', QT_QPA_PLATFORM='wayland')
    wait_for('the other program focused', lambda: (window('other program') or {}).get('focused'))
    trace.mark()
    stop(service)  # the connection ends: the client tells so in a notice
    notice = wait_for('the notice in the background urgent or focused',
                      lambda: (lambda w: w and (w['focused'] or w['urgent']) and w)(window('提示')))
    expect_child(trace, '提示', '云服务器管理')
    surface = trace.toplevels()['提示'][1]
    wait_for('an activation request for the notice', lambda: surface in trace.activations_since_mark())
    print('a notice opened while another program has the focus: xdg_activation_v1.activate for its surface %s; '
          'sway shows it %s' % (surface, 'focused' if notice['focused'] else 'urgent'), flush=True)


def main():
    global SWAYSOCK
    with open(os.path.join(WORK, 'sway.conf'), 'w') as config:
        config.write('output HEADLESS-1 resolution 1366x768\ndefault_border none\n')
    start(['sway', '-c', os.path.join(WORK, 'sway.conf')], 'sway.log', WLR_BACKENDS='headless',
          WLR_LIBINPUT_NO_DEVICES='1', WLR_RENDERER='pixman')
    socket = wait_for('sway', lambda: [f for f in os.listdir(WORK) if f.startswith('sway-ipc.')])
    SWAYSOCK = os.path.join(WORK, socket[0])
    wait_for('the Wayland socket', lambda: os.path.exists(os.path.join(WORK, 'wayland-1')))
    os.environ.update(SWAYSOCK=SWAYSOCK, WAYLAND_DISPLAY='wayland-1')
    # One virtual keyboard stays plugged in for the whole run: without it each wtype's first key
    # is lost while the seat takes on the next one's keyboard.
    start(['wtype', '-s', '3600000', '-k', 'Shift_L'], 'wtype.log')
    global POINTER
    POINTER = subprocess.Popen(['/usr/bin/python3', os.path.join(HERE, 'virtual-pointer.py'), '1366', '768'],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    processes.append(POINTER)
    if POINTER.stdout.readline().strip() != 'ok':
        fail('the virtual pointer was not plugged in')
    state = os.path.join(WORK, 'state')
    service = start([SERVICE, '--host', HOST, '--state', state], 'service.log')
    ca = os.path.join(state, 'tls-' + HOST, 'ca.pem')
    wait_for('the demo service', lambda: os.path.exists(ca) and os.path.getsize(ca))
    start([CLIENT], 'client.log', QT_QPA_PLATFORM='wayland', WAYLAND_DEBUG='client', DIALVPS_CA_FILE=ca,
          DIALVPS_WEB_BASE='https://%s:19443' % HOST)
    trace = Trace()
    wrong_password_notice_comes_back(trace)
    console_is_the_lists_child(trace)
    notice_in_the_background_reaches_the_user(trace, service)
    print('wayland-stage: all checks passed', flush=True)


try:
    main()
finally:
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
