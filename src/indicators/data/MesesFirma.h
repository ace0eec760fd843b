#pragma once

// The firm's monthly figures that no other file keeps (table outros of "carvelo.outros"): the
// stored months in date order, with the months that have no row yet (after the last stored one up
// to this month, or between two stored ones) shown among them. Looking writes nothing: a month
// that is only shown gets its row the first time a value is stored into it.

#include "platform/db/LoadedRecord.h"
#include "platform/db/Value.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace MesesFirma {

// Which window's values a month not yet stored starts from.
enum class Janela { Outros, Marketing, RH, CustosIndiretos };

struct Mes
{
    std::optional<qint64> id; // nothing: shown, not stored yet
    QDate mes;                // the first day of the month
    std::map<QString, db::Value> campos; // field (lower case) -> value, "data" and "Id" left out

    db::Value campo(const QString &nome) const;
};

// The file of a control folder (its name found ignoring case).
QString Caminho(const QString &pastaControlo);

// The months of the file; a month without its row carries the values that janela starts a month
// with, from the stored month before it. An empty table gives no month; a last month after
// hoje's is shown as it is. Throws the layer's error when the file cannot be read.
std::vector<Mes> Carrega(const QString &pastaControlo, Janela janela, const QDate &hoje);

// While one lives on a thread, the stored months of a file are read once for every Carrega of it
// (the scorecard's areas each show some of the same months); nested ones share the outermost's.
// Anything that writes the table leaves it to a Carrega outside one.
class UmaLeitura
{
public:
    UmaLeitura();
    ~UmaLeitura();
    UmaLeitura(const UmaLeitura &) = delete;
    UmaLeitura &operator=(const UmaLeitura &) = delete;

private:
    bool m_exterior;
};

// What a save did: the save's answer, and the Id of each month once stored, in order.
struct Gravacao
{
    db::SaveResult resultado;
    std::vector<qint64> ids;
};

// Stores the values (field, value) into each of the months, in one transaction, through the
// shared save: a stored month by its Id, each field only while it still holds what the month was
// shown with, a month deleted meanwhile never written again; a month not yet stored gets its row
// (with the values it was shown with) unless another user gave it one meanwhile, which is then
// compared with what was shown. Anything but a save writes nothing. Throws the layer's error
// (ReadOnly for a file that cannot be written) and writes nothing then.
Gravacao Grava(const QString &pastaControlo, const std::vector<Mes> &meses,
               const std::vector<std::pair<QString, db::Value>> &valores);

} // namespace MesesFirma
