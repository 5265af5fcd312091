#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""A small Wayland client for tests in a headless wlroots compositor.

  wayland_client.py globals      lists the interfaces the compositor offers, one a line
  wayland_client.py click X Y W H  clicks the left button at (X, Y) of a W x H layout, all in the
                                 layout's logical pixels, the way a mouse would

A headless compositor has no input devices, so it offers its clients no pointer at all; the click
adds a virtual one (wlr-virtual-pointer-unstable-v1), moves it to the point and clicks. The
protocol is spoken directly on the socket: neither needs file descriptors, and Debian has no tool
that does this.
"""
import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
DISPLAY_ID = 1
MANAGER_INTERFACE = "zwlr_virtual_pointer_manager_v1"
# Requests by opcode.
DISPLAY_SYNC, DISPLAY_GET_REGISTRY = 0, 1
REGISTRY_BIND = 0
MANAGER_CREATE_VIRTUAL_POINTER = 0
POINTER_MOTION_ABSOLUTE, POINTER_BUTTON, POINTER_FRAME, POINTER_DESTROY = 1, 2, 4, 8
# A client sees the pointer only after it has taken up the seat's new capability.
SETTLE_SECONDS = 0.5


def uint(value):
    return struct.pack("<I", value)


def string(text):
    data = text.encode() + b"\0"
    return uint(len(data)) + data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self):
        path = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0"))
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.buffer = b""
        self.last_id = DISPLAY_ID

    def new_id(self):
        """The compositor takes the ids of a client's new objects only in order."""
        self.last_id += 1
        return self.last_id

    def request(self, object_id, opcode, arguments=b""):
        self.socket.sendall(uint(object_id) + uint((8 + len(arguments)) << 16 | opcode) + arguments)

    def events(self):
        while True:
            while len(self.buffer) >= 8:
                object_id, size_and_opcode = struct.unpack_from("<II", self.buffer)
                size = size_and_opcode >> 16
                if len(self.buffer) < size:
                    break
                yield object_id, size_and_opcode & 0xFFFF, self.buffer[8:size]
                self.buffer = self.buffer[size:]
            data = self.socket.recv(65536)
            if not data:
                sys.exit("the compositor closed the connection")
            self.buffer += data

    def roundtrip(self, on_event=lambda object_id, opcode, body: None):
        """Waits until the compositor has handled every request sent so far."""
        callback = self.new_id()
        self.request(DISPLAY_ID, DISPLAY_SYNC, uint(callback))
        for object_id, opcode, body in self.events():
            if object_id == DISPLAY_ID and opcode == 0:
                failed_object, code = struct.unpack_from("<II", body)
                message = body[12:].split(b"\0")[0].decode()
                sys.exit(f"protocol error {code} on object {failed_object}: {message}")
            if object_id == callback:
                return
            on_event(object_id, opcode, body)


def offered_globals(connection):
    """The compositor's globals as {interface: name}, and the registry's id."""
    found = {}
    registry = connection.new_id()

    def on_global(object_id, opcode, body):
        if object_id == registry and opcode == 0:
            name, length = struct.unpack_from("<II", body)
            interface = body[8:8 + length - 1].decode()
            found[interface] = name

    connection.request(DISPLAY_ID, DISPLAY_GET_REGISTRY, uint(registry))
    connection.roundtrip(on_global)
    return found, registry


def bind_manager(connection):
    """Binds the virtual pointer manager and returns its id."""
    found, registry = offered_globals(connection)
    if MANAGER_INTERFACE not in found:
        sys.exit(f"the compositor offers no {MANAGER_INTERFACE}")
    manager = connection.new_id()
    connection.request(registry, REGISTRY_BIND,
                       uint(found[MANAGER_INTERFACE]) + string(MANAGER_INTERFACE) + uint(1) + uint(manager))
    return manager


def click(x, y, width, height):
    connection = Connection()
    manager = bind_manager(connection)
    pointer = connection.new_id()
    connection.request(manager, MANAGER_CREATE_VIRTUAL_POINTER, uint(0) + uint(pointer))
    connection.roundtrip()
    time.sleep(SETTLE_SECONDS)

    def milliseconds():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    connection.request(pointer, POINTER_MOTION_ABSOLUTE,
                       uint(milliseconds()) + uint(x) + uint(y) + uint(width) + uint(height))
    connection.request(pointer, POINTER_FRAME)
    connection.roundtrip()
    time.sleep(SETTLE_SECONDS)
    for pressed in (1, 0):
        connection.request(pointer, POINTER_BUTTON, uint(milliseconds()) + uint(BTN_LEFT) + uint(pressed))
        connection.request(pointer, POINTER_FRAME)
        connection.roundtrip()
        time.sleep(0.1)
    connection.request(pointer, POINTER_DESTROY)
    connection.roundtrip()


def main():
    if sys.argv[1:2] == ["globals"]:
        print("\n".join(sorted(offered_globals(Connection())[0])))
    elif sys.argv[1:2] == ["click"] and len(sys.argv) == 6:
        click(*(int(argument) for argument in sys.argv[2:6]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
