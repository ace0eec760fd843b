#pragma once

// The last version of the program beside this one on a firm's files: its engine (the engine's
// own library, each connection given what the last version gave it: its comparison of texts
// under the one name it knew, written here as it had it), the files its creators made, and the
// ways a workstation meets a file it cannot write.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct sqlite3;

// A connection of the last version's engine to a file.
class MotorAnterior
{
public:
    explicit MotorAnterior(const QString &caminho);
    ~MotorAnterior();
    MotorAnterior(const MotorAnterior &) = delete;
    MotorAnterior &operator=(const MotorAnterior &) = delete;

    // A statement's outcome: refused by the engine, with its words, or run, with the first value
    // of its first row (0 when it gave none).
    struct Resposta
    {
        bool recusada = false;
        QString erro;
        qint64 valor = 0;
    };
    Resposta corre(const QString &sql, const QStringList &valores = {});
    // The integrity check's lines ("ok" when whole), or the refusal's words.
    QStringList integridade();

private:
    sqlite3 *m_handle = nullptr;
};

// The file a creator of this version made at caminho, as the last version's creators made it:
// the same tables and indexes, every text compared by the last version's one comparison under its
// name, its indexes in that order, and no mark of a comparison in its header.
void ComoAVersaoAnterior(const QString &caminho);

// Runs a count: its value, or nothing when the engine refused the statement (its words in erro).
using Contagem = std::function<std::optional<qint64>(const QString &sql, const QString &texto, QString &erro)>;
Contagem ContagemDe(const db::Database &base);
Contagem ContagemDe(MotorAnterior &motor);

// Every index of the file whose first field compares texts, walked with every text that field
// holds: what the index finds of each, against what a scan of the table finds. The texts whose
// look-ups differ, as "index: text (n by the index, m by a scan)", and the statements refused,
// "index: refused (the engine's words)"; refused, when given, counts those.
QStringList ProcurasDesencontradas(const QString &caminho, const Contagem &conta, int *recusadas = nullptr);

// Runs work in a child process that sees the folder as a share the user may only read (folder and
// files read-only, and as an account without the administrator's rights where the tests run as
// the administrator): its exit code, -1 when it did not end by itself.
int NumaPartilhaSoDeLeitura(const QString &pasta, const std::function<int()> &trabalho);
// Runs work in a child process on a full disk (no file it writes may grow): its exit code.
int NumDiscoCheio(const std::function<int()> &trabalho);
