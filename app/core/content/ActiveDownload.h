#pragma once

#include "app/core/catalog/AssetLabelReference.h"

#include <functional>
#include <memory>

namespace Pemlo {

// One running download started by a download row. Its callbacks are made at construction: the
// completion runs the end-of-download check, the progress stores the fraction.
class ActiveDownload : public std::enable_shared_from_this<ActiveDownload> {
public:
    enum class EDownloadStatus { NOT_DOWNLOADED = 0, DOWNLOADED = 1, CANCELED = 2 };

    static std::shared_ptr<ActiveDownload> Make(AssetLabelReference label);

    const AssetLabelReference label;
    // 0 to 1: the last progress the content system reported.
    float progressInPct = 0.0f;
    // Never set: a finished download leaves the running list instead.
    bool isDownloaded = false;

    // Runs when the download routine ends, with whether the download succeeded.
    const std::function<void(bool)>& downloadCallback() const { return m_downloadCallback; }
    const std::function<void(float)>& downloadPctCallback() const { return m_downloadPctCallback; }

private:
    explicit ActiveDownload(AssetLabelReference label_) : label(std::move(label_)) {}
    void OnDownloadCallback(bool succeeded);
    void OnDownloadPctCallback(float pct) { progressInPct = pct; }

    std::function<void(bool)> m_downloadCallback;
    std::function<void(float)> m_downloadPctCallback;
};

} // namespace Pemlo
