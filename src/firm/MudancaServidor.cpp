#include "firm/MudancaServidor.h"

#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/RegraCodigoObra.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/LoadedRecord.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowWriter.h"
#include "platform/fs/StoredPath.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace MudancaServidor {

namespace {

constexpr int kMudancaSemLigacao = 15750;
constexpr int kMudancaJaTem = 15751;
constexpr int kMudancaRecusou = 15752;
constexpr int kMudancaNadaNaPasta = 15753;
constexpr int kMudancaDiferente = 15754;
constexpr int kMudancaResumo = 15755;
constexpr int kMudancaResumoCopia = 15756;
constexpr int kMudancaServidorSemBases = 15757;
constexpr int kMudancaPastaJaTem = 15758;
constexpr int kMudancaPastaFalhou = 15759;
constexpr int kMudancaDefinicoes = 15760;
constexpr int kMudancaSemDireito = 16400;
constexpr int kMudancaSemBasesDefinicoes = 16401;
constexpr int kMudancaInterrompida = 17411;
constexpr int kMudancaInterrompidaSemServidor = 17412;
constexpr int kMudancaFeitaSemDefinicoes = 18420;
constexpr int kMudancaSubstituirAntiga = 18100;
constexpr int kMudancaSubstituirEmUso = 18101;
constexpr int kMudancaUsarCopia = 18102;
constexpr int kMudancaCopiaFicaAntiga = 18103;
constexpr int kMudancaCopiaNaoMarcada = 18104;

// The mark of an older copy of the firm on a server: a schema of its own beside the firm's, with
// one row saying when the copy was left there and where the firm went on. No firm database takes
// its name; the firm's copy it marks is the one its database holds.
constexpr char kCopiaAntigaEsquema[] = "brevantix_copia_antiga";
constexpr char kCopiaAntigaTabela[] = "CopiaAntiga";

// Conferencias addresses its rows by the file's row number: on a server, which has none, the
// rows are numbered by a counter of their own, in the file's order.
constexpr ChaveAcrescentada chavesAcrescentadas[] = {{"BREVANTIX.CCUSTOS", "Conferencias", "Linha"}};

// The content compared on both sides differs when the copy lost or changed anything.
struct MudancaDiferente
{
    QString tabela;
};

// The settings could not take the mark of a move about to commit: the move is not committed.
struct MudancaSemMarca
{
};

// What a move asks of its caller around the server's commit: the mark kept before it, and whether
// the commit was sent (then the server may hold the move, whatever the link answered).
struct MudancaCommit
{
    std::function<bool()> antes;
    bool enviado = false;
};

QString mudancaTexto(int numero)
{
    return Linguagens2::Traduz(numero);
}

const ChaveAcrescentada *mudancaChave(const QString &base, const QString &tabela)
{
    for (const ChaveAcrescentada &c : chavesAcrescentadas)
        if (base.compare(QLatin1String(c.base), Qt::CaseInsensitive) == 0 && tabela.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool mudancaTemContador(const db::TableDef &t)
{
    return std::any_of(t.fields.begin(), t.fields.end(), [](const db::FieldDef &f) { return f.type == db::FieldType::Counter; });
}

QString mudancaCampos(const db::Database &base, const db::TableDef &t)
{
    QStringList q;
    for (const db::FieldDef &f : t.fields)
        q << base.quotedField(t.name, f.name);
    return q.join(QStringLiteral(", "));
}

// One field's value in a form both engines give alike for what the field's type holds.
void mudancaValorCanonico(const db::RowReader &r, int i, db::FieldType tipo, QByteArray &out)
{
    if (r.isNull(i)) {
        out += "\x01N";
        return;
    }
    out += '\x02';
    switch (tipo) {
    case db::FieldType::Counter:
    case db::FieldType::Long:
    case db::FieldType::Integer:
    case db::FieldType::Byte: out += QByteArray::number(r.toLong(i)); break;
    case db::FieldType::Boolean: out += r.toBool(i) ? '1' : '0'; break;
    case db::FieldType::Single: out += QByteArray::number(double(float(r.toDouble(i))), 'g', 9); break;
    case db::FieldType::Double: out += QByteArray::number(r.toDouble(i), 'g', 17); break;
    case db::FieldType::Currency: out += QByteArray::number(r.toDouble(i), 'f', 4); break;
    case db::FieldType::Date: out += r.toStoredDateTime(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); break;
    case db::FieldType::Text:
    case db::FieldType::Memo: {
        const QByteArray texto = r.toText(i).toUtf8();
        out += QByteArray::number(texto.size()) + ':' + texto;
        break;
    }
    }
}

// A table's rows counted and its content summed so that the sum does not depend on the order the
// engine gives them in: each row's digest, sorted, digested again.
class MudancaSoma
{
public:
    void junta(const db::RowReader &r, const db::TableDef &t)
    {
        m_linha.clear();
        for (int i = 0; i < int(t.fields.size()); ++i)
            mudancaValorCanonico(r, i, t.fields[std::size_t(i)].type, m_linha);
        m_linhas.push_back(QCryptographicHash::hash(m_linha, QCryptographicHash::Sha256));
    }
    std::pair<qint64, QByteArray> total()
    {
        std::sort(m_linhas.begin(), m_linhas.end());
        QCryptographicHash soma(QCryptographicHash::Sha256);
        for (const QByteArray &l : m_linhas)
            soma.addData(l);
        return {qint64(m_linhas.size()), soma.result().toHex()};
    }

private:
    std::vector<QByteArray> m_linhas;
    QByteArray m_linha;
};

std::pair<qint64, QByteArray> mudancaSoma(const db::Database &base, const db::TableDef &t)
{
    MudancaSoma soma;
    for (db::RowReader r(base, QStringLiteral("SELECT %1 FROM %2").arg(mudancaCampos(base, t), base.quotedTable(t.name))); r.next();)
        soma.junta(r, t);
    return soma.total();
}

// What one statement of a copy carries at most of its values' text: a batch of long texts goes in
// more statements of fewer rows, never in one the size of the table.
constexpr qsizetype kMudancaBytesPorInstrucao = qsizetype(4) << 20;

// A value's size as it travels, near enough to bound a statement by: a text's bytes, at most three
// for each of its characters, and a number's few.
qsizetype mudancaTamanho(const db::Value &v)
{
    return v.type() == db::Value::Type::Text ? 3 * v.toText().size() + 8 : 16;
}

// The rows of one table from one database into another with the same fields, counter included,
// then the counter set where the source had it. They go in batches, each one statement of many
// rows: over a link to a server every statement waits for its answer, and one a row made a large
// ledger's move take an hour. A batch binds no more values than every engine takes in one
// statement, nor more text than kMudancaBytesPorInstrucao; the progress moves after each. Answers
// the rows read and their sum, what the copy must hold: the source, held still by its caller, is
// read once.
std::pair<qint64, QByteArray> mudancaCopiaLinhas(const db::Database &origem, db::Database &destino, const db::TableDef &t,
                                                 qint64 &feitas, qint64 total, const Progresso &progresso)
{
    const db::Replacement porque = db::Replacement::batch("a firm's databases moved between its folder and a server, as its user asked");
    const int campos = std::max(1, int(t.fields.size()));
    const int porLote = std::max(1, db::kMostValuesPerStatement / campos);
    QStringList marcas;
    for (int i = 0; i < campos; ++i)
        marcas << QStringLiteral("?");
    const QString linha = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    const QString inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(destino.quotedTable(t.name), mudancaCampos(destino, t));
    const auto instrucao = [&](int linhas) -> QString {
        QStringList todas;
        for (int i = 0; i < linhas; ++i)
            todas << linha;
        return inicio + todas.join(QStringLiteral(", "));
    };
    std::optional<db::RepeatedWrite> cheio;
    db::Params valores;
    valores.reserve(std::size_t(porLote * campos));
    int noLote = 0;
    qsizetype bytes = 0;
    const auto grava = [&](bool ultimo) {
        if (noLote == porLote) {
            if (!cheio)
                cheio.emplace(destino, porque, instrucao(porLote));
            cheio->run(valores);
        } else if (ultimo) {
            // The table's last rows: on a server they go with the next exchange, the counter's or
            // the check's, and not in one of their own.
            destino.executeDeferred(porque, instrucao(noLote), valores);
        } else {
            // A batch cut short by its texts' bytes goes at once, never kept waiting beside the next.
            db::RepeatedWrite(destino, porque, instrucao(noLote)).run(valores);
        }
        feitas += noLote;
        noLote = 0;
        bytes = 0;
        valores.clear();
        if (progresso)
            progresso(feitas, total);
    };
    MudancaSoma soma;
    db::RowReader r(origem, QStringLiteral("SELECT %1 FROM %2").arg(mudancaCampos(origem, t), origem.quotedTable(t.name)));
    while (r.next()) {
        soma.junta(r, t);
        for (int i = 0; i < int(t.fields.size()); ++i) {
            valores.push_back(r.value(i));
            bytes += mudancaTamanho(valores.back());
        }
        if (++noLote == porLote || bytes >= kMudancaBytesPorInstrucao)
            grava(false);
    }
    if (noLote > 0)
        grava(true);
    // A new table's counter starts where one that never gave a number does.
    if (mudancaTemContador(t))
        if (const qint64 contador = origem.counterValue(t.name); contador > 0)
            destino.setCounterValue(t.name, contador);
    return soma.total();
}

// Counts and compares the table's content in the copy with what was read of its source (its rows
// and their sum); throws MudancaDiferente when they differ.
TabelaCopiada mudancaConfere(const QString &nomeBase, const std::pair<qint64, QByteArray> &lido, const db::TableDef &naOrigem,
                             const db::Database &destino, const db::TableDef &noDestino)
{
    const auto [linhasOrigem, somaOrigem] = lido;
    // The copy made its table: one whose source has no rows was given none.
    if (linhasOrigem == 0)
        return {nomeBase, naOrigem.name, 0, somaOrigem};
    const auto [linhasDestino, somaDestino] = mudancaSoma(destino, noDestino);
    if (linhasOrigem != linhasDestino || somaOrigem != somaDestino)
        throw MudancaDiferente{nomeBase + QStringLiteral(" / ") + naOrigem.name};
    return {nomeBase, naOrigem.name, linhasOrigem, somaOrigem};
}

// One of the firm's databases where a move reads it: a file of the folder or a schema of the
// server the firm leaves, and how the user is told where.
struct BaseNaPasta
{
    QString nome;
    QString caminho;
    QString mostrado;
};

std::vector<BaseNaPasta> mudancaBasesNaPasta(const QString &pastaControlo)
{
    std::vector<BaseNaPasta> bases;
    for (const char *n : BasesFirma::NomesBases()) {
        const QString nome = QString::fromLatin1(n);
        const QString caminho = BasesFirma::Base(BasesFirma::Lugar{}, pastaControlo, nome);
        if (BasesFirma::Existe(caminho))
            bases.push_back({nome, caminho, QDir::toNativeSeparators(caminho)});
    }
    return bases;
}

db::ServerAddress mudancaSemEsquema(db::ServerAddress a)
{
    a.schema.clear();
    return a;
}

// Why, as the user reads it: the cause in the user's language, then what the engine said, without
// the statement it said it of (that page of SQL is for the log); a login the server refused, or
// the server's client library missing, is said as such.
QString mudancaPorque(const db::DbError &e)
{
    if (e.code() == db::ErrorCode::CantOpen) {
        if (!e.missingComponent().isEmpty())
            return Linguagens2::CausaTraduzida(e);
        if (e.serverRefused().kind != db::ServerRefusal::None)
            return Linguagens2::CausaTraduzida(e);
        return e.detail().isEmpty() ? e.text() : e.detail();
    }
    if (e.code() == db::ErrorCode::Busy || e.code() == db::ErrorCode::ConnectionLost)
        return Linguagens2::CausaTraduzida(e);
    QString dito = e.text();
    if (const qsizetype instrucao = dito.indexOf(QLatin1String(" [")); instrucao > 0)
        dito.truncate(instrucao);
    return Linguagens2::CausaTraduzida(e) + QStringLiteral(": ") + dito;
}

// The source table's rows as the server keeps them: the key the files lack added first.
db::TableDef mudancaNoServidor(const QString &nomeBase, const db::TableDef &t)
{
    db::TableDef servidor = t;
    if (const ChaveAcrescentada *c = mudancaChave(nomeBase, t.name); c && !mudancaTemContador(t) && !t.field(QLatin1String(c->campo)))
        servidor.fields.insert(servidor.fields.begin(), db::FieldDef::counter(QString::fromLatin1(c->campo)));
    return servidor;
}

// The server's connection, outside any schema; false, with the server named and why, when it
// cannot be made.
bool mudancaLiga(const db::ServerAddress &endereco, const QString &nomeServidor, db::Database &servidor, Resultado &r)
{
    try {
        servidor = db::Database::openServer(mudancaSemEsquema(endereco));
        return true;
    } catch (const db::DbError &e) {
        r.erro = mudancaTexto(kMudancaSemLigacao).arg(nomeServidor, mudancaPorque(e));
        return false;
    }
}

void mudancaConcluida(Resultado &r, qint64 total, const Progresso &progresso)
{
    if (progresso)
        progresso(total, total);
    r.feito = true;
}

// What was counted of a move or copy not done is not reported as done.
void mudancaFalhou(Resultado &r, const QString &erro)
{
    r = {};
    r.erro = erro;
}

QString mudancaResumo(int numero, const Resultado &r, const QStringList &onde)
{
    QString texto = mudancaTexto(numero).arg(r.bases.size()).arg(r.tabelas.size()).arg(r.linhas);
    for (const QString &o : onde)
        texto = texto.arg(o);
    return texto.arg(QString::number(double(r.milissegundos) / 1000.0, 'f', 1)) + QStringLiteral("\n") + r.bases.join(QStringLiteral(", "));
}

} // namespace

std::span<const ChaveAcrescentada> ChavesAcrescentadas()
{
    return chavesAcrescentadas;
}

QString NomeServidor(const db::ServerAddress &servidor)
{
    return QStringLiteral("%1@%2:%3/%4").arg(servidor.user, servidor.host).arg(servidor.port).arg(servidor.database);
}

namespace {

// The firm's databases the server holds, each where its schema opens; none when it cannot be
// reached (r then says why).
std::optional<std::vector<BaseNaPasta>> mudancaBasesNoServidor(const db::ServerAddress &endereco, Resultado &r)
{
    const QString nomeServidor = NomeServidor(endereco);
    db::Database servidor;
    if (!mudancaLiga(endereco, nomeServidor, servidor, r))
        return std::nullopt;
    std::vector<BaseNaPasta> bases;
    try {
        for (const char *n : BasesFirma::NomesBases()) {
            const QString nome = QString::fromLatin1(n);
            if (!servidor.hasSchema(BasesFirma::EsquemaDe(nome)))
                continue;
            db::ServerAddress a = mudancaSemEsquema(endereco);
            a.schema = BasesFirma::EsquemaDe(nome);
            bases.push_back({nome, a.toText(), nomeServidor});
        }
    } catch (const db::DbError &e) {
        r.erro = mudancaTexto(kMudancaSemLigacao).arg(nomeServidor, mudancaPorque(e));
        return std::nullopt;
    }
    return bases;
}

// The rows of the firm's databases nomes the server holds, counted in the read transaction under
// way: one exchange a database, however many tables it has.
qint64 mudancaLinhasNoServidor(db::Database &servidor, const QStringList &nomes)
{
    qint64 total = 0;
    for (const QString &nome : nomes) {
        servidor.enterSchema(BasesFirma::EsquemaDe(nome));
        std::vector<db::AheadRead> contagens;
        for (const QString &t : servidor.tableNames())
            contagens.push_back({QStringLiteral("SELECT count(*) FROM %1").arg(servidor.quotedTable(t))});
        servidor.readAhead(contagens);
        for (const db::AheadRead &c : contagens)
            total += servidor.scalar(c.sql).toLong();
    }
    return total;
}

// What the server holds of the firm, asked on its connection outside any schema; throws the
// layer's error. A mark of an older copy where the firm's databases are gone marks nothing.
CopiaServidor mudancaCopiaEm(db::Database &servidor)
{
    CopiaServidor c;
    const QStringList esquemas = servidor.schemaNames();
    for (const char *n : BasesFirma::NomesBases())
        if (esquemas.contains(BasesFirma::EsquemaDe(QString::fromLatin1(n))))
            c.bases << QString::fromLatin1(n);
    if (c.bases.isEmpty())
        return c;
    const bool marcada = esquemas.contains(QString::fromLatin1(kCopiaAntigaEsquema));
    const db::ReadTransaction leitura(servidor);
    c.linhas = mudancaLinhasNoServidor(servidor, c.bases);
    if (marcada) {
        servidor.enterSchema(QString::fromLatin1(kCopiaAntigaEsquema));
        db::RowReader r(servidor, QStringLiteral("SELECT Deixada, Continuou FROM %1").arg(servidor.quotedTable(QString::fromLatin1(kCopiaAntigaTabela))));
        if (r.next()) {
            c.deixadaEm = r.toDateTime(0);
            c.continuouEm = r.toText(1);
        }
    }
    return c;
}

// The server's copy of the firm marked older, its settings going on with the databases at onde:
// in one transaction of the server's, on its connection outside any schema. A mark there already
// stands: the copy is at least as old as it says.
void mudancaMarcaCopiaAntiga(db::Database &servidor, const QString &onde)
{
    const QString esquema = QString::fromLatin1(kCopiaAntigaEsquema);
    if (servidor.hasSchema(esquema))
        return;
    db::Transaction transacao(servidor);
    servidor.createSchema(esquema);
    db::TableDef t;
    t.name = QString::fromLatin1(kCopiaAntigaTabela);
    t.fields = {db::FieldDef::date(QStringLiteral("Deixada")), db::FieldDef::memo(QStringLiteral("Continuou"))};
    servidor.createTables({t});
    servidor.execute(db::NewRecord{}, QStringLiteral("INSERT INTO %1 (Deixada, Continuou) VALUES (?, ?)").arg(servidor.quotedTable(t.name)),
                     {Relogio::Agora(), onde});
    transacao.commit();
}

// The databases bases, read where they are, with their rows into schemas of their own on the
// server, in one transaction of the server's.
Resultado mudancaCopiaParaServidor(const std::vector<BaseNaPasta> &bases, const db::ServerAddress &endereco, const Progresso &progresso,
                                   MudancaCommit *commit = nullptr, Existentes existentes = Existentes::Recusa)
{
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    const QString nomeServidor = NomeServidor(endereco);
    db::Database servidor;
    if (!mudancaLiga(endereco, nomeServidor, servidor, r))
        return r;
    QString base;
    try {
        // Any database of the firm there is part of a copy of it, whether the move brings it or not:
        // a move would leave it beside the new ones as though it were theirs.
        const CopiaServidor ja = mudancaCopiaEm(servidor);
        if (!ja.bases.isEmpty() && existentes == Existentes::Recusa) {
            r.erro = mudancaTexto(kMudancaJaTem).arg(nomeServidor, ja.bases.join(QStringLiteral(", ")));
            r.jaTem = ja;
            return r;
        }
        // What a replacement drops: every database of the firm's copy there, and the mark of an
        // older copy, which would otherwise mark the new one.
        QStringList substituidos;
        for (const QString &b : ja.bases)
            substituidos << BasesFirma::EsquemaDe(b);
        if (servidor.hasSchema(QString::fromLatin1(kCopiaAntigaEsquema)))
            substituidos << QString::fromLatin1(kCopiaAntigaEsquema);
        // The databases as they are, each read in a transaction of its own that holds it still.
        std::vector<db::Database> ficheiros;
        qint64 total = 0;
        for (const BaseNaPasta &b : bases) {
            base = b.mostrado;
            ficheiros.push_back(db::Database::open(b.caminho, db::Database::Mode::ReadOnly));
            ficheiros.back().beginReadTrans();
            for (const QString &t : ficheiros.back().tableNames())
                total += ficheiros.back().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(ficheiros.back().quotedTable(t))).toLong();
        }
        base.clear();
        qint64 feitas = 0;
        db::Transaction transacao(servidor);
        for (const QString &esquema : substituidos)
            servidor.dropSchema(esquema);
        for (std::size_t i = 0; i < bases.size(); ++i) {
            const db::Database &ficheiro = ficheiros[i];
            servidor.createSchema(BasesFirma::EsquemaDe(bases[i].nome));
            // The database's tables made together: over a link each exchange is a wait.
            std::vector<db::TableDef> tabelas, noServidor;
            for (const QString &nome : ficheiro.tableNames()) {
                tabelas.push_back(*ficheiro.tableDef(nome));
                noServidor.push_back(mudancaNoServidor(bases[i].nome, tabelas.back()));
            }
            servidor.createTables(noServidor);
            for (const db::TableDef &t : tabelas) {
                const auto lido = mudancaCopiaLinhas(ficheiro, servidor, t, feitas, total, progresso);
                r.tabelas.push_back(mudancaConfere(bases[i].nome, lido, t, servidor, t));
                r.linhas += r.tabelas.back().linhas;
            }
            RegraCodigoObra::IndexaServidor(servidor);
            r.bases << bases[i].nome;
        }
        if (commit) {
            if (commit->antes && !commit->antes())
                throw MudancaSemMarca{};
            commit->enviado = true;
        }
        transacao.commit();
        db::stepReached("move-committed");
        for (db::Database &f : ficheiros)
            f.commitTrans();
        mudancaConcluida(r, total, progresso);
    } catch (const MudancaDiferente &d) {
        mudancaFalhou(r, mudancaTexto(kMudancaDiferente).arg(nomeServidor, d.tabela));
    } catch (const MudancaSemMarca &) {
        mudancaFalhou(r, mudancaTexto(kMudancaDefinicoes));
    } catch (const db::DbError &e) {
        qWarning() << "MudancaServidor: the move to the server did not finish:" << e.text();
        // A right the role lacks is the server administrator's to give, once, by the file the
        // README names.
        if (base.isEmpty() && e.code() == db::ErrorCode::NoRight)
            mudancaFalhou(r, mudancaTexto(kMudancaSemDireito).arg(nomeServidor, endereco.user, endereco.database));
        else
            mudancaFalhou(r, base.isEmpty() ? mudancaTexto(kMudancaRecusou).arg(nomeServidor, mudancaPorque(e))
                                            : mudancaTexto(kMudancaPastaFalhou).arg(base, mudancaPorque(e)));
    }
    r.milissegundos = relogio.elapsed();
    return r;
}

} // namespace

namespace {

Resultado mudancaDaPasta(const QString &pastaControlo, const db::ServerAddress &endereco, const Progresso &progresso, MudancaCommit *commit,
                         Existentes existentes = Existentes::Recusa)
{
    const std::vector<BaseNaPasta> bases = mudancaBasesNaPasta(pastaControlo);
    if (bases.empty()) {
        Resultado r;
        r.erro = mudancaTexto(kMudancaNadaNaPasta).arg(QDir::toNativeSeparators(fs::localPath(pastaControlo)));
        return r;
    }
    return mudancaCopiaParaServidor(bases, endereco, progresso, commit, existentes);
}

Resultado mudancaDoServidor(const db::ServerAddress &origem, const db::ServerAddress &destino, const Progresso &progresso, MudancaCommit *commit,
                            Existentes existentes = Existentes::Recusa)
{
    Resultado r;
    const std::optional<std::vector<BaseNaPasta>> bases = mudancaBasesNoServidor(origem, r);
    if (!bases)
        return r;
    if (bases->empty()) {
        r.erro = mudancaTexto(kMudancaServidorSemBases).arg(NomeServidor(origem));
        return r;
    }
    return mudancaCopiaParaServidor(*bases, destino, progresso, commit, existentes);
}

// Whether the server holds any of the firm's databases; nothing, with why in porque, when it
// cannot be asked now.
std::optional<bool> mudancaServidorTemBases(const db::ServerAddress &endereco, QString &porque)
{
    try {
        const db::Database servidor = db::Database::openServer(mudancaSemEsquema(endereco));
        for (const char *n : BasesFirma::NomesBases())
            if (servidor.hasSchema(BasesFirma::EsquemaDe(QString::fromLatin1(n))))
                return true;
        return false;
    } catch (const db::DbError &e) {
        porque = mudancaPorque(e);
        return std::nullopt;
    }
}

} // namespace

QString OndeEsta(int indice)
{
    const BasesFirma::Lugar lugar = BasesFirma::LugarEmpresa(indice);
    return lugar.noServidor() ? NomeServidor(*lugar.servidor) : QDir::toNativeSeparators(fs::localPath(EmpresasGrupo::PastaControloEmpresa(indice)));
}

Resultado CopiaParaServidor(const QString &pastaControlo, const db::ServerAddress &endereco, const Progresso &progresso)
{
    return mudancaDaPasta(pastaControlo, endereco, progresso, nullptr);
}

Resultado CopiaEntreServidores(const db::ServerAddress &origem, const db::ServerAddress &destino, const Progresso &progresso)
{
    return mudancaDoServidor(origem, destino, progresso, nullptr);
}

CopiaServidor CopiaNoServidor(const db::ServerAddress &endereco)
{
    const QString nomeServidor = NomeServidor(endereco);
    Resultado r;
    db::Database servidor;
    CopiaServidor copia;
    if (!mudancaLiga(endereco, nomeServidor, servidor, r)) {
        copia.erro = r.erro;
        return copia;
    }
    try {
        return mudancaCopiaEm(servidor);
    } catch (const db::DbError &e) {
        copia.erro = mudancaTexto(kMudancaSemLigacao).arg(nomeServidor, mudancaPorque(e));
        return copia;
    }
}

QString SemBasesNoServidor(const db::ServerAddress &servidor)
{
    return mudancaTexto(kMudancaSemBasesDefinicoes).arg(NomeServidor(servidor));
}

namespace {

QString mudancaQueTem(const CopiaServidor &copia)
{
    return copia.bases.join(QStringLiteral(", "));
}

} // namespace

QString PerguntaSubstituir(const CopiaServidor &copia, const db::ServerAddress &servidor, const QString &origem)
{
    if (copia.deixadaEm)
        return mudancaTexto(kMudancaSubstituirAntiga)
            .arg(NomeServidor(servidor), copia.deixadaEm->toString(QStringLiteral("yyyy-MM-dd HH:mm")), copia.continuouEm, mudancaQueTem(copia))
            .arg(copia.linhas)
            .arg(origem);
    return mudancaTexto(kMudancaSubstituirEmUso).arg(NomeServidor(servidor), mudancaQueTem(copia)).arg(copia.linhas).arg(origem);
}

QString PerguntaUsar(const CopiaServidor &copia, const db::ServerAddress &servidor, const QString &origem)
{
    return mudancaTexto(kMudancaUsarCopia).arg(NomeServidor(servidor), mudancaQueTem(copia)).arg(copia.linhas).arg(origem);
}

Resultado MudaParaServidor(int indice, const db::ServerAddress &servidor, const Progresso &progresso, Existentes existentes)
{
    // The settings must take the server's name once the move is done: a settings file that cannot
    // be written is found before anything moves.
    const BasesFirma::Lugar antes = BasesFirma::LugarEmpresa(indice);
    if (!BasesFirma::GuardaLugarEmpresa(indice, antes)) {
        Resultado r;
        r.erro = mudancaTexto(kMudancaDefinicoes);
        return r;
    }
    // The settings mark the move just before the server commits it, and name the server once it
    // has: a move killed in between is told at the next start (MudancasInterrompidas), never left
    // for the firm to work on its old databases while the server holds newer ones unannounced.
    MudancaCommit commit;
    bool marcada = false;
    commit.antes = [&] {
        marcada = BasesFirma::GuardaMudancaPorConfirmar(indice, servidor);
        return marcada;
    };
    // The databases a firm lives on are no copy to replace by themselves.
    const bool ondeVive = antes.noServidor() && antes.servidor->host.compare(servidor.host, Qt::CaseInsensitive) == 0
                          && antes.servidor->port == servidor.port && antes.servidor->database == servidor.database;
    if (ondeVive)
        existentes = Existentes::Recusa;
    // A firm that lives on a server already takes what that server holds, the work done since it
    // left its folder included.
    Resultado r = antes.noServidor() ? mudancaDoServidor(*antes.servidor, servidor, progresso, &commit, existentes)
                                     : mudancaDaPasta(EmpresasGrupo::PastaControloEmpresa(indice), servidor, progresso, &commit, existentes);
    if (ondeVive)
        r.jaTem.reset();
    if (r.feito && !BasesFirma::GuardaLugarEmpresa(indice, BasesFirma::Lugar{mudancaSemEsquema(servidor)})) {
        // The server holds the move: the mark stays for the next start to ask which copy to use.
        r.feito = false;
        r.erro = mudancaTexto(kMudancaFeitaSemDefinicoes)
                     .arg(NomeServidor(servidor), antes.noServidor() ? NomeServidor(*antes.servidor)
                                                                     : QDir::toNativeSeparators(EmpresasGrupo::PastaControloEmpresa(indice)));
        return r;
    }
    // A commit sent whose answer was lost may have been made: the mark stays for the next start,
    // which looks at the server.
    if (marcada && (r.feito || !commit.enviado))
        BasesFirma::GuardaMudancaPorConfirmar(indice, std::nullopt);
    return r;
}

std::vector<MudancaInterrompida> MudancasInterrompidas()
{
    std::vector<MudancaInterrompida> todas;
    for (int indice = 0; indice < EmpresasGrupo::NumeroEmpresas; ++indice) {
        const std::optional<db::ServerAddress> servidor = BasesFirma::MudancaPorConfirmar(indice);
        if (!servidor)
            continue;
        const BasesFirma::Lugar lugar = BasesFirma::LugarEmpresa(indice);
        // Killed once the settings named the server: the move was done whole.
        if (lugar.noServidor() && NomeServidor(*lugar.servidor) == NomeServidor(*servidor)) {
            BasesFirma::GuardaMudancaPorConfirmar(indice, std::nullopt);
            continue;
        }
        const QString empresa = QString::fromLatin1(EmpresasGrupo::empresa(indice).nome);
        MudancaInterrompida m;
        m.indice = indice;
        m.servidor = *servidor;
        QString porque;
        const std::optional<bool> temBases = mudancaServidorTemBases(*servidor, porque);
        if (!temBases) {
            m.aviso = mudancaTexto(kMudancaInterrompidaSemServidor).arg(empresa, NomeServidor(*servidor), porque, OndeEsta(indice));
        } else if (!*temBases) {
            // The server never committed the move: nothing of it stands anywhere.
            BasesFirma::GuardaMudancaPorConfirmar(indice, std::nullopt);
            continue;
        } else {
            m.pergunta = mudancaTexto(kMudancaInterrompida).arg(empresa, NomeServidor(*servidor), OndeEsta(indice));
        }
        todas.push_back(std::move(m));
    }
    return todas;
}

Resolucao ResolveMudanca(const MudancaInterrompida &m, bool usaServidor)
{
    if (usaServidor) {
        if (!BasesFirma::GuardaLugarEmpresa(m.indice, BasesFirma::Lugar{mudancaSemEsquema(m.servidor)})
            || !BasesFirma::GuardaMudancaPorConfirmar(m.indice, std::nullopt))
            return {false, mudancaTexto(kMudancaDefinicoes)};
        return {true, {}};
    }
    // The server's copy is the folder's as it stood at the move: marked older there, so that a
    // workstation naming that server is asked first, and the next move replaces it.
    const QString onde = OndeEsta(m.indice);
    try {
        db::Database servidor = db::Database::openServer(mudancaSemEsquema(m.servidor));
        mudancaMarcaCopiaAntiga(servidor, onde);
    } catch (const db::DbError &e) {
        qWarning() << "MudancaServidor: the server's copy could not be marked older:" << e.text();
        return {false, mudancaTexto(kMudancaCopiaNaoMarcada).arg(onde, NomeServidor(m.servidor), mudancaPorque(e))};
    }
    if (!BasesFirma::GuardaMudancaPorConfirmar(m.indice, std::nullopt))
        return {false, mudancaTexto(kMudancaDefinicoes)};
    return {true, mudancaTexto(kMudancaCopiaFicaAntiga).arg(onde, NomeServidor(m.servidor))};
}

Resultado CopiaParaPasta(const db::ServerAddress &endereco, const QString &pastaDestino, const Progresso &progresso)
{
    QElapsedTimer relogio;
    relogio.start();
    Resultado r;
    const QString nomeServidor = NomeServidor(endereco);
    const QString pasta = fs::localPath(pastaDestino);
    db::Database servidor;
    if (!mudancaLiga(endereco, nomeServidor, servidor, r))
        return r;
    QStringList feitos;
    try {
        QStringList nomes, ja;
        for (const char *n : BasesFirma::NomesBases()) {
            const QString nome = QString::fromLatin1(n);
            if (!servidor.hasSchema(BasesFirma::EsquemaDe(nome)))
                continue;
            nomes << nome;
            if (!fs::findInFolder(pasta, nome).isEmpty())
                ja << nome;
        }
        if (nomes.isEmpty()) {
            r.erro = mudancaTexto(kMudancaServidorSemBases).arg(nomeServidor);
            return r;
        }
        if (!ja.isEmpty()) {
            r.erro = mudancaTexto(kMudancaPastaJaTem).arg(QDir::toNativeSeparators(pasta), ja.join(QStringLiteral(", ")));
            return r;
        }
        // One reading of the server for every database, so that the copies agree with each other.
        servidor.beginReadTrans();
        const qint64 total = mudancaLinhasNoServidor(servidor, nomes);
        qint64 feitas = 0;
        for (const QString &nome : nomes) {
            servidor.enterSchema(BasesFirma::EsquemaDe(nome));
            const QString caminho = fs::joinPath(pasta, nome);
            db::Database::createFile(caminho, [&](db::Database &ficheiro) {
                for (const QString &tabela : servidor.tableNames()) {
                    const db::TableDef t = *servidor.tableDef(tabela);
                    ficheiro.createTable(t);
                    const auto lido = mudancaCopiaLinhas(servidor, ficheiro, t, feitas, total, progresso);
                    r.tabelas.push_back(mudancaConfere(nome, lido, t, ficheiro, t));
                    r.linhas += r.tabelas.back().linhas;
                }
            });
            feitos << caminho;
            r.bases << nome;
        }
        servidor.commitTrans();
        mudancaConcluida(r, total, progresso);
    } catch (const MudancaDiferente &d) {
        mudancaFalhou(r, mudancaTexto(kMudancaDiferente).arg(nomeServidor, d.tabela));
    } catch (const db::DbError &e) {
        qWarning() << "MudancaServidor: the copy to a folder did not finish:" << e.text();
        mudancaFalhou(r, mudancaTexto(kMudancaPastaFalhou).arg(QDir::toNativeSeparators(pasta), mudancaPorque(e)));
    }
    if (!r.feito) {
        // The files this copy made are its own, new: a copy not done leaves none of them.
        for (const QString &f : feitos)
            QFile::remove(f);
    }
    r.milissegundos = relogio.elapsed();
    return r;
}

QString ResumoMudanca(const Resultado &r, const db::ServerAddress &servidor)
{
    return mudancaResumo(kMudancaResumo, r, {NomeServidor(servidor)});
}

QString ResumoCopia(const Resultado &r, const db::ServerAddress &servidor, const QString &pasta)
{
    return mudancaResumo(kMudancaResumoCopia, r, {NomeServidor(servidor), QDir::toNativeSeparators(fs::localPath(pasta))});
}

} // namespace MudancaServidor
