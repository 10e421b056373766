#pragma once
// The settings backup: a copy of the user's settings document kept as a file in the Documents folder, so that
// the settings survive a reinstallation and can be carried to another computer. The host stores and returns
// the text; it never parses the document.

#include "lib/page_json.h"
#include "lib/result.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnholt {

/// A backup file as the pages receive it.
struct Backup {
    std::string path; // the file's full path, ill-formed UTF-8 replaced by U+FFFD
    std::string text; // the whole file, always valid UTF-8
};

/// {"path": ..., "text": ...}
void to_json(PageJson& json, const Backup& backup);

/// The backup file, or nothing when it cannot be read for any reason (missing, not permitted, not a regular
/// file, not UTF-8). Fails when no folder for the backup can be determined, and with the page's own
/// sentence when the file is larger than 5 MiB.
Result<std::optional<Backup>> backup_read();

/// The file the earlier client ("Varnholt Client") kept in its own Documents folder, as it is; nothing when
/// there is no Documents folder or the file cannot be read. Fails, with the same sentence as
/// `backup_read`, only for a file larger than 5 MiB. Never written.
Result<std::optional<Backup>> backup_read_old_client();

/// Replaces the backup file with `text`, exactly as given, through a temporary file renamed over it, so a
/// reader sees either the old or the new file. The first write of a run first keeps the file as it was at
/// the start of the run in "settings-backup.previous.json". The folder is held locked for the whole write, so
/// writes of two running clients follow each other. Resolves with the file's full path.
Result<std::string> backup_write(std::string_view text);

} // namespace varnholt
