#pragma once

// A firm's shared databases moved from its control folder to a database server, whole or not at
// all, and copied back from the server to a folder. Every table's rows are counted and its content
// compared by a checksum on both sides before the move or the copy counts as done; what fails
// leaves the firm's settings, its folder and the server as they were.

#include "platform/db/Database.h"

#include <QDateTime>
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

// What a server holds of the firm's databases, whose settings may not name it yet.
struct CopiaServidor
{
    QString erro; // it cannot be asked now: why, naming the server
    QStringList bases; // the firm's databases it holds, by their file names
    qint64 linhas = 0; // the rows of all their tables
    // An older copy: left there by a move the start found interrupted, when the user went on with
    // the databases the settings named (ResolveMudanca); when, and where the firm went on.
    std::optional<QDateTime> deixadaEm;
    QString continuouEm;
};

struct Resultado
{
    bool feito = false;
    QString erro; // what the user is told when not done, naming the server or the folder
    // Not done because the server holds databases of the firm already: what it holds, for the
    // question whether to replace them (Existentes::Substitui).
    std::optional<CopiaServidor> jaTem;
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
// What a move does with the firm's databases the server holds already: refuses, changing
// nothing (Resultado::jaTem says what they are), or drops them all in its own transaction, each
// once its writers are done, so that the server's copy stays whole until the new one is.
enum class Existentes { Recusa, Substitui };
// The same for the firm of the group indice, from its folder or from the server its settings name,
// whose settings then name the new server; the settings are left as they were when the move is
// not done. From just before the server's commit until they name the server, the settings mark
// the move (BasesFirma::MudancaPorConfirmar), for a start after a move killed in between.
Resultado MudaParaServidor(int indice, const db::ServerAddress &servidor, const Progresso &progresso = {},
                           Existentes existentes = Existentes::Recusa);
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
// The user's answer to m.pergunta: usaServidor names the server in the firm's settings; otherwise
// they stay, and the server's copy stays there as it was, marked older (CopiaServidor::deixadaEm)
// so that no workstation takes it without being asked. The mark of the move is forgotten once
// that is done; feito false, the mark kept for the next start, when the settings or the server
// could not be written. texto: what the user is told next, what became of the server's copy or
// why nothing was done.
struct Resolucao
{
    bool feito = false;
    QString texto;
};
Resolucao ResolveMudanca(const MudancaInterrompida &m, bool usaServidor);

// What the server holds of the firm's databases, with their rows and whether it is an older copy;
// erro, naming the server, when it cannot be asked now.
CopiaServidor CopiaNoServidor(const db::ServerAddress &servidor);
// What the user is told of a server that holds none of the firm's databases, whose settings are
// then left as they were.
QString SemBasesNoServidor(const db::ServerAddress &servidor);
// The questions on a server's copy that the firm's settings do not name, its databases now at
// origem (a folder or a server, as the user reads it): whether to replace it with those of origem
// (an older copy, or the target of a move), or, a copy not marked older, whether to use it.
QString PerguntaSubstituir(const CopiaServidor &copia, const db::ServerAddress &servidor, const QString &origem);
QString PerguntaUsar(const CopiaServidor &copia, const db::ServerAddress &servidor, const QString &origem);
// Where the firm of the group indice keeps its databases now, as the user is told it: its folder
// or its server.
QString OndeEsta(int indice);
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
