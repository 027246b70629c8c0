#pragma once

#include "framework/events/Event.h"

#include <string>

namespace Pemlo {

// A running download ended (DOWNLOAD) or a pack was removed (REMOVE). `success` is true only
// when the pack is complete in the cache afterwards (or, for REMOVE, was removed).
class EventContent_OnAssetDownload : public Kavri::Event {
public:
    enum class EAssetDownload { DOWNLOAD = 0, REMOVE = 1 };
    EventContent_OnAssetDownload(bool success_, std::string label_, EAssetDownload assetDownload_)
        : success(success_), label(std::move(label_)), assetDownload(assetDownload_) {}
    const bool success;
    const std::string label;
    const EAssetDownload assetDownload;
};

// A download entered (true) or left (false) the running list.
class EventContent_OnActiveDownloadChanged : public Kavri::Event {
public:
    EventContent_OnActiveDownloadChanged(std::string label_, bool isAdd_)
        : label(std::move(label_)), isAdd(isAdd_) {}
    const std::string label;
    const bool isAdd;
};

} // namespace Pemlo
