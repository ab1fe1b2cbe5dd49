/*
 * Keeps one process-wide list of close steps, each tagged with a kind and a unique increasing id.
 * An OpenResource adds its entry when built and removes it when destroyed, unless
 * CloseOpenResources has already taken it. Closing removes each entry before running its step, so
 * the step runs at most once and isRegistered turns false.
 */
#include "core/openresources.h"

#include <algorithm>
#include <vector>

namespace zorvaks {

namespace {
struct Entry {
    unsigned long long id;
    ResourceKind kind;
    std::function<void()> close;
};

std::vector<Entry> &entries()
{
    // Built on first use, so registrations made during static initialisation still find the list.
    static std::vector<Entry> list;
    return list;
}

// Ids start at 1 and are never reused, so a destroyed resource's id cannot match a later one.
unsigned long long g_nextId = 1;

std::vector<Entry>::iterator findEntry(unsigned long long id)
{
    return std::find_if(entries().begin(), entries().end(), [id](const Entry &e) { return e.id == id; });
}
} // namespace

OpenResource::OpenResource(ResourceKind kind, std::function<void()> close) : m_id(g_nextId++)
{
    entries().push_back({m_id, kind, std::move(close)});
}

OpenResource::~OpenResource()
{
    const auto it = findEntry(m_id);
    if (it != entries().end())
        entries().erase(it);
}

bool OpenResource::isRegistered() const
{
    return findEntry(m_id) != entries().end();
}

void CloseOpenResources(std::initializer_list<ResourceKind> kinds)
{
    for (const ResourceKind kind : kinds) {
        // Only what is open now: a close step may drop other registrations or make new ones.
        std::vector<unsigned long long> ids;
        for (const Entry &e : entries())
            if (e.kind == kind)
                ids.push_back(e.id);
        // Entries are appended in id order, so walking the snapshot backwards reaches the newest
        // first.
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            const auto it = findEntry(*id);
            if (it == entries().end())
                continue;
            // Taking the step out and erasing the entry before the call means a step that destroys
            // its own OpenResource finds nothing left to erase.
            const std::function<void()> close = std::move(it->close);
            entries().erase(it);
            try {
                if (close)
                    close();
            } catch (...) {
                // Closing goes on whatever one resource does.
            }
        }
    }
}

int OpenResourceCount(ResourceKind kind)
{
    return int(std::count_if(entries().begin(), entries().end(), [kind](const Entry &e) { return e.kind == kind; }));
}

} // namespace zorvaks
