#pragma once
// Everything the program holds open that the fatal path and the orderly stops must close: files,
// the control database with its recordsets, the catalogue connection with its recordsets. The
// owners register a close step while the resource is open; the closing routines run those steps
// without having to know the owners.
#include <functional>
#include <initializer_list>

namespace zorvaks {

enum class ResourceKind { File, ControlRecordset, ControlDatabase, CatalogueRecordset, CatalogueConnection };

// Registers a close step for as long as it lives (or until the step has run).
class OpenResource {
public:
    OpenResource(ResourceKind kind, std::function<void()> close);
    ~OpenResource();
    OpenResource(const OpenResource &) = delete;
    OpenResource &operator=(const OpenResource &) = delete;

    // False once the close step has run through CloseOpenResources.
    bool isRegistered() const;

private:
    unsigned long long m_id;
};

// Runs the close steps of the given kinds, kind by kind in the order given, the newest resource of
// a kind first. A step that fails is passed over. Each step runs once: its resource is forgotten.
void CloseOpenResources(std::initializer_list<ResourceKind> kinds);

// Number of registered resources of a kind.
int OpenResourceCount(ResourceKind kind);

} // namespace zorvaks
