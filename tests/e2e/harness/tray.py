import contextlib
import re
from dataclasses import dataclass

from gi.repository import Gio, GLib
from PIL import Image

from .program import ROOT
from .waiting import PATIENCE, wait_for

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
ITEM_PATH = "/StatusNotifierItem"
WATCHER_DESCRIPTION = f"""<node><interface name="{WATCHER}">
<method name="RegisterStatusNotifierItem"><arg type="s"/></method></interface></node>"""
SEPARATOR = "-"


@dataclass
class MenuItem:
    id: int
    text: str
    enabled: bool
    checked: bool
    children: list

    @staticmethod
    def parse(node):
        identifier, properties, children = node
        # An underscore marks a mnemonic unless it is doubled.
        text = SEPARATOR if properties.get("type") == "separator" else re.sub("_(.)", r"\1", properties.get("label", ""))
        checked = properties.get("toggle-state") == 1
        return MenuItem(identifier, text, properties.get("enabled", True), checked, list(map(MenuItem.parse, children)))


class Tray(contextlib.ExitStack):
    """A desktop's notification area, as the StatusNotifierWatcher and host of its session bus."""

    def __init__(self, desktop):
        super().__init__()
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self._bus = Gio.DBusConnection.new_for_address_sync(desktop.environment["DBUS_SESSION_BUS_ADDRESS"], flags)
        self.callback(self._bus.close_sync)
        self._item = None
        interface = Gio.DBusNodeInfo.new_for_xml(WATCHER_DESCRIPTION).interfaces[0]
        self._bus.register_object("/StatusNotifierWatcher", interface, self._register)
        self._ask_bus("RequestName", "(su)", WATCHER, 0)

    def _register(self, _bus, _sender, _path, _interface, _method, arguments, invocation):
        self._item = arguments[0]
        invocation.return_value(None)

    def _call(self, name, path, interface, method, signature, *arguments):
        parameters = GLib.Variant(signature, arguments)
        return self._bus.call_sync(name, path, interface, method, parameters, None, 0, PATIENCE * 1000).unpack()

    def _ask_bus(self, *call):
        return self._call("org.freedesktop.DBus", "/", "org.freedesktop.DBus", *call)[0]

    def _call_item(self, *call):
        wait_for(self.has_icon, "the tray icon")
        return self._call(self._item, *call)

    def _property(self, name):
        return self._call_item(ITEM_PATH, "org.freedesktop.DBus.Properties", "Get", "(ss)", ITEM, name)[0]

    def _call_menu(self, *call):
        return self._call_item(self._property("Menu"), "com.canonical.dbusmenu", *call)

    def has_icon(self):
        while GLib.MainContext.default().iteration(False):
            pass
        return self._item is not None and self._ask_bus("NameHasOwner", "(s)", self._item)

    def tooltip(self):
        return self._property("ToolTip")[2]

    def icon(self):
        """The name of the shipped picture that is shown, such as "tray_idle_dark"."""
        [(width, height, argb)] = self._property("IconPixmap")
        shown = Image.frombytes("RGBA", (width, height), bytes(argb), "raw", "ARGB").tobytes()
        return next(path.stem for path in ROOT.glob("resources/tray_*.png") if Image.open(path).tobytes() == shown)

    def wait_for_state(self, state):
        """Waits for the picture of "idle", "recording" or "transcribing", in either theme."""
        wait_for(lambda: self.icon().removesuffix("_dark") == f"tray_{state}", f"the {state} icon")

    def menu(self):
        return MenuItem.parse(self._call_menu("GetLayout", "(iias)", 0, -1, [])[1]).children

    def texts(self):
        return [item.text for item in self.menu()]

    def find(self, *path):
        """The item that these texts lead to through the submenus, or None."""
        item, items = None, self.menu()
        for text in path:
            item = next((each for each in items if each.text == text), None)
            items = item.children if item else []
        return item

    def click(self, *path):
        """Waits for an enabled item and clicks it."""

        def clicked():
            item = self.find(*path)
            if not (item and item.enabled):
                return False
            try:
                self._call_menu("Event", "(isvu)", item.id, "clicked", GLib.Variant("i", 0), 0)
            except GLib.Error as error:
                # The menu was replaced since it was read, or else the click has ended the program.
                return "does not refer to a menu item" not in error.message
            return True

        wait_for(clicked, f"the menu item {path}")

    def left_click(self):
        self._call_item(ITEM_PATH, ITEM, "Activate", "(ii)", 0, 0)
