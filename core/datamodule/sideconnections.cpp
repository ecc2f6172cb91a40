/*
 * Maps a side, engine and version to one of six named connections of the data module: the
 * connection class picks the pair, the side picks the member. Side 0 is the source; every other
 * value gives the target.
 */
#include "datamodule/sideconnections.h"

#include "catalog/enginecatalog.h"
#include "datamodule/dmtolvaren.h"

namespace tolvaren {

QString sideConnectionName(int side, const QString &engine, const QString &version)
{
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::ZConnection:
        return side == 0 ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino;
    case ConnectionClass::ADOConnection:
        return side == 0 ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino;
    default:
        return side == 0 ? TDMTolvaren::SQLConectionBaseOrigem
                         : TDMTolvaren::SQLConectionBaseDestino;
    }
}

QSqlDatabase sideConnection(int side, const QString &engine, const QString &version)
{
    // The false keeps Qt from opening the connection here, so the caller may receive a closed one.
    return QSqlDatabase::database(sideConnectionName(side, engine, version), false);
}

} // namespace tolvaren
