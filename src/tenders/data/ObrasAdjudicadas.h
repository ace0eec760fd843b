#pragma once

// The firm's backlog of awarded works, "carvelo.obrasadj" in the control folder: month by month,
// one row per work awarded and not yet started (table obrasadj: Id, data, obraadj, valoradj). A
// row belongs to the month of its date; its day plays no part. Every reader and writer of the
// table goes through here.

#include "platform/db/Database.h"
#include "platform/db/LoadedRecord.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class ObrasAdjudicadas
{
public:
    struct Linha
    {
        qint64 id = 0;
        QDate data;
        QString obra;
        std::optional<double> valor;
    };
    enum class Campo { data, obraadj, valoradj };

    // The file of a control folder (a stored path accepted); empty when the folder is empty.
    static QString CaminhoFicheiro(const QString &pastaControlo);
    // Makes a new file with its table. Throws the layer's error (Duplicate when the path exists).
    static void CriaFicheiro(const QString &caminho);
    // Opens the file of a control folder; never creates it (CantOpen when it is missing).
    static db::Database Abre(const QString &pastaControlo);

    // The table of an open file, or of one attached to another file under that alias.
    explicit ObrasAdjudicadas(db::Database &base, const QString &alias = {});

    // The rows of the month of mes, in the order they were added.
    std::vector<Linha> LinhasMes(const QDate &mes) const;
    // Every row, in the order they were added.
    std::vector<Linha> Todas() const;
    // The sum of the month's values; 0 for a month without rows.
    double SomaMes(const QDate &mes) const;
    // The sum of each month that has a dated row, by the month's first day.
    std::map<QDate, double> SomasPorMes() const;
    bool MesTemLinhas(const QDate &mes) const;
    // Whether a row of the month has an obraadj starting with that text.
    bool MesTemObra(const QDate &mes, const QString &inicio) const;
    // Copies the previous month's rows into the month, dated its first day; how many.
    int CopiaMesAnterior(const QDate &mes);
    qint64 Acrescenta(const QDate &data, const QString &obra, std::optional<double> valor);
    // Removes the first row (by Id) of the month whose obraadj starts with that text; whether one was.
    bool RemovePrimeira(const QDate &mes, const QString &inicio);
    // Removes, from the month of desde on, the rows whose obraadj starts with the five-character
    // reference; how many.
    int RemovePorReferencia(const QString &referencia, const QDate &desde);
    // Writes one field of a row as it was read (lida), while the field still holds what was read:
    // otherwise Conflict, and a row deleted meanwhile Gone, nothing written.
    db::SaveResult ActualizaCampo(const Linha &lida, Campo campo, const db::Value &valor);
    // Removes the row its user confirmed; the monthly load removes the works it found in
    // execution through its own upkeep door.
    void Remove(qint64 id, const db::WriteDoor &porta = db::ConfirmedDelete{QStringLiteral("Id")});

private:
    QString tabela() const;
    std::vector<Linha> linhas(const QString &onde, const db::Params &valores) const;

    db::Database &m_base;
    QString m_alias;
};
