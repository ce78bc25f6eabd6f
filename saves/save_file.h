// saves/save_file.h: the bytes of a save file. Little-endian throughout: the
// mark "VokSaves", the format's version (1), the number of slots (256), each
// slot's value, and a CRC-32 of everything before it, so that a file cut
// short or changed by anything but Vok is told from a good one.
#pragma once
#include <cstdint>
#include <string>

#include "saves/saves.h"

enum class SaveFileContent { Slots, Damaged, Newer };

std::string encodeSaveFile(const int32_t (&slots)[savedNumberSlots]);
// The slots are set only when the file holds them (Slots).
SaveFileContent decodeSaveFile(const std::string& bytes, int32_t (&slots)[savedNumberSlots]);
