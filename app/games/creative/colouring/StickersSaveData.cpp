/*
 * Keeps the placed stickers of the colouring sheets in one shared in-memory record and moves that
 * record to and from its save file. The first GetInstance() call reads the file through Load() and
 * later calls reuse the result. Adding, removing and replacing change memory alone, so a caller
 * has to call Save() for an edit to reach the file. Stickers carry no identity of their own: they
 * are found again by comparing whole records. A block flag set by Load() makes Save() refuse for
 * as long as a damaged file still sits under the normal name.
 */
#include "app/games/creative/colouring/StickersSaveData.h"

#include "app/games/creative/colouring/ColoringStickersScript.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/storage/FileUtil.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace Pemlo {

namespace ColoringGame {

// Takes a snapshot of the sticker's world position and local scale; moving the sticker afterwards
// does not change the record. The angle is stored as 0 whatever the transform's rotation is.
ColoringStickersData::ColoringStickersData(const ColoringStickersScript& coloringSticker) {
    stickerIndex = coloringSticker.stickerIndex();
    const engine::Transform& transform = coloringSticker.GetGameObject().GetTransform();
    const engine::Vector3 position = transform.Position();
    const engine::Vector3 scale = transform.LocalScale();
    positions = {position.x, position.y, position.z};
    scales = {scale.x, scale.y, scale.z};
    rotationAngle = 0.0f;
}

const Kavri::StoredClass<ColoringStickersData>& ColoringStickersData::Stored() {
    using Kavri::Member;
    static const Kavri::StoredClass<ColoringStickersData> stored(
        "Pemlo.ColoringGame.ColoringStickersData",
        {Member("stickerIndex", &ColoringStickersData::stickerIndex),
         Member("positions", &ColoringStickersData::positions),
         Member("scales", &ColoringStickersData::scales),
         Member("rotationAngle", &ColoringStickersData::rotationAngle)});
    return stored;
}

} // namespace ColoringGame

const Kavri::StoredClass<StickersSaveData>& StickersSaveData::Stored() {
    static const Kavri::StoredClass<StickersSaveData> stored(
        "Pemlo.StickersSaveData",
        {Kavri::Member("stickersDataDict", &StickersSaveData::stickersDataDict)});
    return stored;
}

std::string StickersSaveData::FILEPATH() {
    return Kavri::FileUtil::GetGameFolder(false) + "StickersSaveData.sav";
}

// The optional tells "not read yet" apart from "read and empty", so an empty record does not cause
// another read. The function-local static is built on first use, which avoids depending on
// start-up order.
std::optional<StickersSaveData>& StickersSaveData::Instance() {
    static std::optional<StickersSaveData> instance;
    return instance;
}

StickersSaveData& StickersSaveData::GetInstance() {
    if (!Instance()) {
        Instance() = Load();
        // Still empty here means Load() met a damaged file. An empty record takes its place, so
        // the caller gets a usable reference in that case too.
        if (!Instance()) {
            Instance() = StickersSaveData{};
        }
    }
    return *Instance();
}

// References and pointers taken from the shared record end here. The block is lifted as well,
// because the next Load() judges the file anew.
void StickersSaveData::ForgetInstance() {
    Instance().reset();
    s_saveBlocked = false;
}

std::optional<StickersSaveData> StickersSaveData::Load() {
    const std::string path = FILEPATH();
    if (!Kavri::FileUtil::FileExists(path)) {
        StickersSaveData empty;
        // The result of this write is not checked: if it fails, the caller still gets an empty
        // record to work with.
        empty.Save();
        return empty;
    }
    std::optional<StickersSaveData> record = Kavri::FileUtil::LoadData<StickersSaveData>(path);
    if (record) {
        return record;
    }
    // Kept for the parents or support to recover: the next save must not write over it.
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    // With a stamp of 1000 the name ends in ".damaged-1000"; if that is taken, "-1", then "-2" and
    // so on is added.
    std::filesystem::path aside = path + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = path + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::Log::ErrorF("[Coloring] the sticker file '{}' is damaged and could not be set "
                            "aside ({}); stickers are not saved in this run",
                            path, ec.message());
        s_saveBlocked = true;
    } else {
        engine::Log::WarningF("[Coloring] the sticker file was damaged; it was kept as '{}' and "
                              "the stickers start empty",
                              aside.string());
    }
    return std::nullopt;
}

bool StickersSaveData::Save() const {
    if (s_saveBlocked) {
        return false;
    }
    return Kavri::FileUtil::SaveData(FILEPATH(), *this);
}

void StickersSaveData::AddToStickersDict(int canvasIndex,
                                         const ColoringGame::ColoringStickersData& stickersData) {
    // operator[] creates the sheet's list on its first sticker; appending keeps the placing order.
    stickersDataDict[canvasIndex].push_back(stickersData);
}

void StickersSaveData::RemoveSticker(int canvasIndex,
                                     const ColoringGame::ColoringStickersData& stickersData) {
    auto found = stickersDataDict.find(canvasIndex);
    if (found == stickersDataDict.end()) {
        return;
    }
    auto& list = found->second;
    // With equal duplicates the earliest goes and the others stay. Removing the last sticker
    // leaves an empty list under the sheet's key.
    auto it = std::find(list.begin(), list.end(), stickersData);
    if (it != list.end()) {
        list.erase(it);
    }
}

void StickersSaveData::ReplaceSticker(int canvasIndex,
                                      const ColoringGame::ColoringStickersData& before,
                                      const ColoringGame::ColoringStickersData& after) {
    auto found = stickersDataDict.find(canvasIndex);
    if (found == stickersDataDict.end()) {
        return;
    }
    auto it = std::find(found->second.begin(), found->second.end(), before);
    // Overwriting in place keeps the sticker's position in the placing order, which removing and
    // adding again would lose.
    if (it != found->second.end()) {
        *it = after;
    }
}

void StickersSaveData::RemoveFromStickersDict(int canvasIndex) {
    stickersDataDict.erase(canvasIndex);
}

// Null means the sheet has no list, while a list emptied by RemoveSticker() still gives a pointer.
// The pointer looks into the map, so it must not be used after RemoveFromStickersDict() for that
// sheet or ForgetInstance().
const std::vector<ColoringGame::ColoringStickersData>*
StickersSaveData::StickersOf(int canvasIndex) const {
    auto found = stickersDataDict.find(canvasIndex);
    return found == stickersDataDict.end() ? nullptr : &found->second;
}

} // namespace Pemlo
