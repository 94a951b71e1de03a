// The drawer registry, and the look-ups drawers use to find the elements
// of their window.
#include "drawer.h"

#include <cstdint>
#include <map>

namespace designgen {

namespace {

// Keeps drawers in a name-keyed map filled by static registration objects, and answers look-ups
// over a window's element tree. The map lives inside a function, so it exists at the first
// registration whatever order other files' statics start in. findElement searches depth first, the
// window before its children; windowRect turns an element's container-relative Rect into window
// coordinates through offsetOf.
std::map<QString, Drawer>& registry()
{
    static std::map<QString, Drawer> drawers;
    return drawers;
}

// Finds `target` below `container`, adding the offsets of the frames on the way.
bool offsetOf(const desc::Element& container, const desc::Element& target, int& left, int& top)
{
    for (const desc::Element& child : container.children) {
        if (&child == &target)
            return true;
        // A childless element cannot hold the target, so it is not searched.
        if (child.children.empty())
            continue;
        const desc::Property* rect = child.find("Rect");
        // A container without a Rect adds no offset.
        const auto r = rect != nullptr ? std::get<desc::Rect>(rect->value) : desc::Rect{};
        // Offsets are added only after the target is found below, so only containers on its path
        // count: a frame at (100, 200) holding a box at (30, 40) puts the box at (130, 240).
        if (offsetOf(child, target, left, top)) {
            left += r.left;
            top += r.top;
            return true;
        }
    }
    return false;
}

} // namespace

DrawerRegistration::DrawerRegistration(const char* name, Drawer drawer)
{
    const auto [it, fresh] = registry().emplace(QString::fromUtf8(name), drawer);
    // A second drawer with a taken name throws at start-up instead of replacing the first.
    if (!fresh)
        throw std::logic_error(std::string("two drawers are named ") + name);
}

Drawer findDrawer(const QString& name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

QStringList drawerNames()
{
    QStringList names;
    for (const auto& entry : registry())
        names.append(entry.first);
    return names;
}

const desc::Element* findElement(const desc::Element& window, std::string_view name,
                                 std::optional<std::uint16_t> index)
{
    // Both must match, so a missing index matches only elements without one.
    if (window.name == name && window.index == index)
        return &window;
    for (const desc::Element& child : window.children)
        if (const desc::Element* found = findElement(child, name, index))
            return found;
    return nullptr;
}

desc::Rect windowRect(const desc::Element& window, const desc::Element& element)
{
    const desc::Property* rect = element.find("Rect");
    if (rect == nullptr)
        throw DrawError(element.name + " has no Rect");
    desc::Rect r = std::get<desc::Rect>(rect->value);
    int left = 0;
    int top = 0;
    if (&element != &window && !offsetOf(window, element, left, top))
        throw DrawError(element.name + " is not an element of the window " + window.name);
    left += r.left;
    top += r.top;
    // The sum is kept in int so it can be checked before narrowing to a 16-bit twips position.
    if (left < INT16_MIN || left > INT16_MAX || top < INT16_MIN || top > INT16_MAX)
        throw DrawError(element.name + " lies beyond the reach of a twips position");
    r.left = static_cast<std::int16_t>(left);
    r.top = static_cast<std::int16_t>(top);
    return r;
}

} // namespace designgen
