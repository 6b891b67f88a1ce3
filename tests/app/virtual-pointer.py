#!/usr/bin/python3
"""A pointer plugged into the Wayland compositor through its virtual-pointer protocol
(zwlr_virtual_pointer_v1), spoken on the wire. Reads commands, one a line, and answers each with
"ok" once the compositor has taken it:
  move X Y        the pointer to X,Y of a WIDTH x HEIGHT layout
  press BUTTON    BUTTON left or right, pressed
  release BUTTON

Usage: virtual-pointer.py WIDTH HEIGHT (WAYLAND_DISPLAY and XDG_RUNTIME_DIR as for any client)
"""

import os
import socket
import struct
import sys
import time

BUTTONS = {'left': 0x110, 'right': 0x111}
DISPLAY, REGISTRY = 1, 2


class Connection:
    def __init__(self):
        path = os.path.join(os.environ['XDG_RUNTIME_DIR'], os.environ.get('WAYLAND_DISPLAY', 'wayland-0'))
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.next_id = 3
        self.buffer = b''

    def new_id(self):
        self.next_id += 1
        return self.next_id - 1

    def send(self, target, opcode, body=b''):
        self.socket.sendall(struct.pack('<II', target, (8 + len(body)) << 16 | opcode) + body)

    def events(self):
        """Reads one event: (object, opcode, body)."""
        while len(self.buffer) < 8 or len(self.buffer) < struct.unpack_from('<I', self.buffer, 4)[0] >> 16:
            data = self.socket.recv(65536)
            if not data:
                sys.exit('virtual-pointer: the compositor closed the connection')
            self.buffer += data
        target, size_opcode = struct.unpack_from('<II', self.buffer)
        size = size_opcode >> 16
        event = (target, size_opcode & 0xffff, self.buffer[8:size])
        self.buffer = self.buffer[size:]
        return event

    def roundtrip(self, on_event=lambda *event: None):
        callback = self.new_id()
        self.send(DISPLAY, 0, struct.pack('<I', callback))  # wl_display.sync
        while True:
            target, opcode, body = self.events()
            if target == callback:
                return
            if target == DISPLAY and opcode == 0:  # wl_display.error
                sys.exit('virtual-pointer: protocol error %r' % body)
            on_event(target, opcode, body)


def string(text):
    data = text.encode() + b'\0'
    return struct.pack('<I', len(data)) + data + b'\0' * (-len(data) % 4)


def read_string(body, offset):
    length = struct.unpack_from('<I', body, offset)[0]
    return body[offset + 4:offset + 4 + length - 1].decode(), offset + 4 + length + (-length % 4)


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    wayland = Connection()
    wayland.send(DISPLAY, 1, struct.pack('<I', REGISTRY))  # wl_display.get_registry
    globals_ = {}

    def note_global(target, opcode, body):
        if target == REGISTRY and opcode == 0:
            name = struct.unpack_from('<I', body)[0]
            interface, _ = read_string(body, 4)
            globals_[interface] = name
    wayland.roundtrip(note_global)
    for needed in ('wl_seat', 'zwlr_virtual_pointer_manager_v1'):
        if needed not in globals_:
            sys.exit('virtual-pointer: the compositor offers no ' + needed)

    def bind(interface):
        new = wayland.new_id()
        wayland.send(REGISTRY, 0, struct.pack('<I', globals_[interface]) + string(interface) + struct.pack('<II', 1, new))
        return new
    seat, manager = bind('wl_seat'), bind('zwlr_virtual_pointer_manager_v1')
    pointer = wayland.new_id()
    wayland.send(manager, 0, struct.pack('<II', seat, pointer))  # create_virtual_pointer
    wayland.roundtrip()
    print('ok', flush=True)

    for line in sys.stdin:
        words = line.split()
        now = int(time.monotonic() * 1000) & 0xffffffff
        if words[0] == 'move':
            wayland.send(pointer, 1, struct.pack('<IIIII', now, int(words[1]), int(words[2]), width, height))
        else:
            wayland.send(pointer, 2, struct.pack('<III', now, BUTTONS[words[1]], words[0] == 'press'))
        wayland.send(pointer, 4)  # frame
        wayland.roundtrip()
        print('ok', flush=True)


main()
