#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// Whether RepairRepository can work on the repository of `db`: a local file (a server's file
// is the server's to restore).
bool canRepairRepository(const QSqlDatabase &db);

// Repairs a repository that an interrupted change left with damaged tables or pages: a
// backup of the file and its restore into a new file (gbak), which then takes the file's
// name. The damaged file stays beside it, under the name returned. Refused while another
// program or station uses the file. `db` is closed for the repair and opened again on the
// repaired file. Raises Error saying why it could not; the file is then as it was.
QString RepairRepository(QSqlDatabase db);

} // namespace tolvaren
