#include "engine/core/EngineModule.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<EngineModules::Entry>& List() {
    static std::vector<EngineModules::Entry> list;
    return list;
}

} // namespace

bool EngineModules::Register(std::string name, int order, Factory factory) {
    auto& list = List();
    list.push_back(Entry{std::move(name), order, std::move(factory)});
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return true;
}

const std::vector<EngineModules::Entry>& EngineModules::Entries() {
    return List();
}

} // namespace engine
