/*
 * Maps target names to factories; the map is built with the preview in it on first use, and a
 * lookup runs the factory anew, so each caller gets a surface of its own.
 */
#include "platform/print/PrintTargets.h"

#include "platform/print/PreviewSurface.h"

#include <map>

namespace print {

namespace {

std::map<QString, TargetFactory> &printTargets()
{
    static std::map<QString, TargetFactory> targets = {
        {TargetPreview, [] { return std::make_unique<PreviewSurface>(); }}};
    return targets;
}

} // namespace

void registerTarget(const QString &name, TargetFactory factory)
{
    // The preview's entry can be neither replaced nor removed: its name, like an empty one, is
    // ignored.
    if (name.isEmpty() || name == TargetPreview)
        return;
    if (factory)
        printTargets()[name] = std::move(factory);
    else
        printTargets().erase(name);
}

bool hasTarget(const QString &name)
{
    return printTargets().count(name) > 0;
}

std::unique_ptr<PrintSurface> createTarget(const QString &name)
{
    const auto found = printTargets().find(name);
    if (found == printTargets().end())
        return nullptr;
    return found->second();
}

QStringList targetNames()
{
    QStringList names;
    for (const auto &[name, factory] : printTargets())
        names << name;
    return names;
}

} // namespace print
