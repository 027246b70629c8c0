#pragma once

#include "app/games/creative/colouring/ColoringStickersData.h"
#include "framework/storage/StoredClass.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Pemlo {

// The stickers of every sheet (by sheet index, in placing order), one file in the framework's
// save-file stream form. The file is read once per app run. A file that does not read is set
// aside under a new name before anything is written, so a damaged file is never lost.
class StickersSaveData {
public:
    std::map<std::int32_t, std::vector<ColoringGame::ColoringStickersData>> stickersDataDict;

    static StickersSaveData& GetInstance();
    // The file's record; an empty one (saved) when there is no file; nothing when it is damaged
    // (the file is then moved aside).
    static std::optional<StickersSaveData> Load();
    // Writes the whole record; false (logged) when the write failed.
    bool Save() const;
    static std::string FILEPATH();

    void AddToStickersDict(int canvasIndex, const ColoringGame::ColoringStickersData& stickersData);
    // Removes the first record equal to the given one from the sheet's list.
    void RemoveSticker(int canvasIndex, const ColoringGame::ColoringStickersData& stickersData);
    void RemoveFromStickersDict(int canvasIndex);
    // Replaces the first record equal to `before` in the sheet's list.
    void ReplaceSticker(int canvasIndex, const ColoringGame::ColoringStickersData& before,
                        const ColoringGame::ColoringStickersData& after);
    const std::vector<ColoringGame::ColoringStickersData>* StickersOf(int canvasIndex) const;

    // Forgets the record read in this run, so the next use reads the file again (a new app run
    // in tests).
    static void ForgetInstance();

    static const Kavri::StoredClass<StickersSaveData>& Stored();

private:
    // The shared record (empty until first use).
    static std::optional<StickersSaveData>& Instance();
    // A damaged file that could not be moved aside is never written over.
    static inline bool s_saveBlocked = false;
};

} // namespace Pemlo
