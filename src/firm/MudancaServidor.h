#pragma once

// A firm's shared databases moved from its control folder to a database server, whole or not at
// all, and copied back from the server to a folder. Every table's rows are counted and its content
// compared by a checksum on both sides before the move or the copy counts as done; what fails
// leaves the firm's settings, its folder and the server as they were.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace MudancaServidor {

// Rows copied so far of all there are to copy.
using Progresso = std::function<void(qint64 feitas, qint64 total)>;

struct TabelaCopiada
{
    QString base;   // the database's file name ("BREVANTIX.CCUSTOS")
    QString tabela;
    qint64 linhas = 0;
    QByteArray soma; // the checksum of its content, equal on both sides
};

struct Resultado
{
    bool feito = false;
    QString erro; // what the user is told when not done, naming the server or the folder
    QStringList bases;
    std::vector<TabelaCopiada> tabelas;
    qint64 linhas = 0;
    qint64 milissegundos = 0;
};

// The databases of BasesFirma::NomesBases() the folder holds, with their rows, into schemas of
// their own on the server (BasesFirma::EsquemaDe), in one transaction of the server's: refused,
// changing nothing, when the server cannot be reached or refuses, or already holds one of those
// schemas. The folder is only read.
Resultado CopiaParaServidor(const QString &pastaControlo, const db::ServerAddress &servidor, const Progresso &progresso = {});
// The same from the firm's databases the server origem holds, which stays as it was.
Resultado CopiaEntreServidores(const db::ServerAddress &origem, const db::ServerAddress &destino, const Progresso &progresso = {});
// The same for the firm of the group indice, from its folder or from the server its settings name,
// whose settings then name the new server; the settings are left as they were when the move is
// not done. From just before the server's commit until they name the server, the settings mark
// the move (BasesFirma::MudancaPorConfirmar), for a start after a move killed in between.
Resultado MudaParaServidor(int indice, const db::ServerAddress &servidor, const Progresso &progresso = {});
// A move of the firm of the group indice killed around the server's commit (BasesFirma::
// MudancaPorConfirmar), as the next start finds it: with pergunta, the server holds the firm's
// databases while its settings still look for them where they were, and the user is asked whether
// to use the server's (yes) or go on with those where the settings look (no); with aviso, the
// server cannot be asked now, the firm goes on where its settings look and the mark stays.
struct MudancaInterrompida
{
    int indice = -1;
    db::ServerAddress servidor;
    QString pergunta;
    QString aviso;
};
// The firms' marks, each looked at: a mark the settings already follow, or whose server holds
// none of the firm's databases (the commit never came), is forgotten and not listed.
std::vector<MudancaInterrompida> MudancasInterrompidas();
// The user's answer to m.pergunta: usaServidor names the server in the firm's settings, otherwise
// they stay; the mark is forgotten either way. False, nothing changed, when the settings could not
// be written.
bool ResolveMudanca(const MudancaInterrompida &m, bool usaServidor);

// Why the firm's settings may not name the server: nothing when it holds the firm's databases;
// otherwise what the user is told, naming the server (it cannot be reached, or holds none).
std::optional<QString> SemBasesNoServidor(const db::ServerAddress &servidor);
// The firm's databases the server holds, copied into new files in pasta, each under its file
// name: refused, leaving no file, when the server holds none, cannot be reached, or pasta already
// holds one of those files.
Resultado CopiaParaPasta(const db::ServerAddress &servidor, const QString &pasta, const Progresso &progresso = {});

// What the user reads of a move or a copy done: what was moved, where, and how long it took.
QString ResumoMudanca(const Resultado &r, const db::ServerAddress &servidor);
QString ResumoCopia(const Resultado &r, const db::ServerAddress &servidor, const QString &pasta);

// How the server is named to the user: user@host:port/database, never a password.
QString NomeServidor(const db::ServerAddress &servidor);

// The table whose rows the files address by their row number, and the key field it has on a
// server: the move gives it one, numbering the rows in the file's order.
struct ChaveAcrescentada
{
    const char *base;
    const char *tabela;
    const char *campo;
};
std::span<const ChaveAcrescentada> ChavesAcrescentadas();

} // namespace MudancaServidor
