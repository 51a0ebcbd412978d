"""The explorer's widgets as the accessibility interface (AT-SPI) presents
them to a screen reader: roles, names, descriptions, states, text and where
each one stands on the screen. Read fresh on every call, never from a cache,
because the scenarios watch the program change. A process reads the
accessibility bus of the first desktop it starts, so it starts only one."""

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as missing:
    raise SystemExit(f"the AT-SPI bindings for Python are missing ({missing}); "
                     "scripts/setup.sh installs python3-gi and gir1.2-atspi-2.0") from missing

from xwindows import Rect

_initialised = False


def _desktop():
    global _initialised
    if not _initialised:
        Atspi.init()
        _initialised = True
    return Atspi.get_desktop(0)


class Element:
    """One widget, or one node of a tree, as AT-SPI shows it."""

    def __init__(self, accessible):
        self._accessible = accessible

    @property
    def role(self):
        return self._accessible.get_role_name()

    @property
    def name(self):
        return self._accessible.get_name()

    @property
    def description(self):
        return self._accessible.get_description()

    @property
    def states(self):
        return {state.value_nick for state in self._accessible.get_state_set().get_states()}

    @property
    def rect(self):
        extents = self._accessible.get_extents(Atspi.CoordType.SCREEN)
        return Rect(extents.x, extents.y, extents.width, extents.height)

    @property
    def text(self):
        """The whole text of a text widget."""
        text = self._accessible.get_text_iface()
        if text is None:
            raise AssertionError(f"{self.role} {self.name!r} has no text")
        return text.get_text(0, -1)

    def do_action(self, name):
        """Performs the widget's action of this name ("Press" for a button), as
        a screen reader's user may at any moment, modal box or not; False when
        the widget offers no such action now."""
        actions = self._accessible.get_action_iface()
        names = [actions.get_action_name(i) for i in range(actions.get_n_actions())] if actions else []
        if name not in names:
            return False
        actions.do_action(names.index(name))
        return True

    def children(self):
        count = self._accessible.get_child_count()
        return [Element(self._accessible.get_child_at_index(i)) for i in range(count)]

    def descendants(self, role=None, name=None, showing=True):
        """Every widget below this one in depth-first order that has the role
        and the name asked for; by default only those the user can see."""
        found = []
        for child in self.children():
            if ((role is None or child.role == role) and (name is None or child.name == name)
                    and (not showing or "showing" in child.states)):
                found.append(child)
            found.extend(child.descendants(role, name, showing))
        return found

    def only(self, role, name=None):
        """The one visible widget below this one with this role (and name)."""
        matches = self.descendants(role, name)
        if len(matches) != 1:
            raise AssertionError(f"expected one {role} {name or ''} below {self.role} {self.name!r}, "
                                 f"found {[match.name for match in matches]}")
        return matches[0]


def application(process_id):
    """The program with this process id, once it has joined the accessibility
    bus, or None."""
    desktop = _desktop()
    for i in range(desktop.get_child_count()):
        candidate = desktop.get_child_at_index(i)
        if candidate is not None and candidate.get_process_id() == process_id:
            candidate.set_cache_mask(Atspi.Cache.NONE)
            return Element(candidate)
    return None
