/*
 * Stands in for an earlier engine on a database file and compares what engines find there. A plain
 * SQLite handle is given its own UNOCASE collation; ComoAVersaoAnterior writes that name into a
 * file's definitions and rebuilds the indexes, and MotorAnterior runs statements under it.
 * ProcurasDesencontradas asks for the same count through an index and through a scan, by way of a
 * Contagem, so one walk serves either kind of connection. The last two functions fork a child that
 * cannot write normally and bring back its exit code.
 */
#include "support/VersaoAnterior.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// ---- The last version's comparison of texts, as it had it ------------------------------------

QString anteriorLetrasBase(const QString &s)
{
    // Form D splits a letter from its accent, so dropping the nonspacing marks leaves the bare
    // letter: "É" becomes "E" and an acute, then "E", then "e" by case folding. Without it a
    // precomposed "É" would keep its accent.
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

ushort anteriorCodigo(QChar c)
{
    return c.unicode();
}

ushort anteriorCodigo(unsigned char c)
{
    return c;
}

// Orders two ASCII texts without building a QString, and gives nothing when a code of 128 or more
// turns up before they differ. A difference met first settles the order whatever follows: "ab"
// against "bé" is -1.
template <typename Unidade>
std::optional<int> anteriorComparaAscii(const Unidade *a, int la, const Unidade *b, int lb)
{
    const int n = qMin(la, lb);
    for (int i = 0; i < n; ++i) {
        ushort ca = anteriorCodigo(a[i]), cb = anteriorCodigo(b[i]);
        if (ca >= 128 || cb >= 128)
            return std::nullopt;
        if (ca >= 'A' && ca <= 'Z')
            ca += 32;
        if (cb >= 'A' && cb <= 'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Only the longer text has a tail left here; one code beyond ASCII in it hands the pair to the
    // full comparison. Otherwise the shorter comes first, "obra" before "obras".
    for (int i = n; i < la; ++i)
        if (anteriorCodigo(a[i]) >= 128)
            return std::nullopt;
    for (int i = n; i < lb; ++i)
        if (anteriorCodigo(b[i]) >= 128)
            return std::nullopt;
    return la == lb ? 0 : (la < lb ? -1 : 1);
}

// Two levels: the bare letters decide first, and accents only break a tie. "Câmara" and "CAMARA"
// share the letters "camara", so the folded texts decide and the accented one comes after;
// "CÂMARA" and "câmara" are equal, giving 0. Case alone never separates two texts.
int anteriorComparaTexto(const QChar *a, int la, const QChar *b, int lb)
{
    if (const std::optional<int> simples = anteriorComparaAscii(a, la, b, lb))
        return *simples;
    const QString sa = QString::fromRawData(a, la);
    const QString sb = QString::fromRawData(b, lb);
    const int primaria = anteriorLetrasBase(sa).compare(anteriorLetrasBase(sb));
    if (primaria != 0)
        return primaria < 0 ? -1 : 1;
    const int secundaria = sa.toCaseFolded().compare(sb.toCaseFolded());
    return secundaria < 0 ? -1 : (secundaria > 0 ? 1 : 0);
}

int anteriorColacao(void *, int n1, const void *p1, int n2, const void *p2)
{
    // SQLite gives lengths in bytes, and a UTF-16 unit takes two: 8 bytes are 4 units.
    return anteriorComparaTexto(static_cast<const QChar *>(p1), n1 / 2, static_cast<const QChar *>(p2), n2 / 2);
}

// Must order texts exactly as the UTF-16 form does, or an index would depend on the encoding;
// beyond ASCII it therefore converts and calls the same comparison.
int anteriorColacaoUtf8(void *, int n1, const void *p1, int n2, const void *p2)
{
    const auto *a = static_cast<const unsigned char *>(p1);
    const auto *b = static_cast<const unsigned char *>(p2);
    if (const std::optional<int> simples = anteriorComparaAscii(a, n1, b, n2))
        return *simples;
    const QString sa = QString::fromUtf8(reinterpret_cast<const char *>(a), n1);
    const QString sb = QString::fromUtf8(reinterpret_cast<const char *>(b), n2);
    return anteriorComparaTexto(sa.constData(), int(sa.size()), sb.constData(), int(sb.size()));
}

QString anteriorTexto(sqlite3_stmt *s, int coluna)
{
    // The text is fetched before its size: sqlite3_column_text may convert the value to UTF-8, and
    // the byte count has to be that of the converted text.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(s, coluna));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, coluna)) : QString();
}

// A handle of the engine's library on the file, with nothing registered on it: enough to read the
// file's definitions and stored texts, whatever they compare by.
sqlite3 *anteriorAbreSo(const QString &caminho, int modo)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &h, modo, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle allocated, which has to be closed as well.
        sqlite3_close_v2(h);
        return nullptr;
    }
    sqlite3_busy_timeout(h, 5000);
    return h;
}

std::vector<QStringList> anteriorLinhas(sqlite3 *h, const QString &sql, int colunas)
{
    std::vector<QStringList> linhas;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList l;
            for (int i = 0; i < colunas; ++i)
                l << (sqlite3_column_type(s, i) == SQLITE_NULL ? QString() : anteriorTexto(s, i));
            linhas.push_back(l);
        }
    sqlite3_finalize(s);
    return linhas;
}

QString anteriorNome(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

MotorAnterior::MotorAnterior(const QString &caminho) : m_handle(anteriorAbreSo(caminho, SQLITE_OPEN_READWRITE))
{
    // With no handle nothing is registered, and corre answers each statement as refused.
    if (!m_handle)
        return;
    sqlite3_create_collation_v2(m_handle, "UNOCASE", SQLITE_UTF16, nullptr, &anteriorColacao, nullptr);
    sqlite3_create_collation_v2(m_handle, "UNOCASE", SQLITE_UTF8, nullptr, &anteriorColacaoUtf8, nullptr);
    sqlite3_exec(m_handle, "PRAGMA foreign_keys = ON; PRAGMA recursive_triggers = OFF", nullptr, nullptr, nullptr);
}

MotorAnterior::~MotorAnterior()
{
    sqlite3_close_v2(m_handle);
}

MotorAnterior::Resposta MotorAnterior::corre(const QString &sql, const QStringList &valores)
{
    Resposta r;
    if (!m_handle) {
        r.recusada = true;
        r.erro = QStringLiteral("the file could not be opened");
        return r;
    }
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v2(m_handle, sql.toUtf8().constData(), -1, &s, nullptr);
    if (rc == SQLITE_OK) {
        for (int i = 0; i < valores.size(); ++i) {
            const QByteArray v = valores[i].toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, since v is
            // gone at the end of each turn.
            sqlite3_bind_text(s, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW)
            r.valor = sqlite3_column_int64(s, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        r.recusada = true;
        // Read before the statement is finalized, while the connection's last error is still this
        // one.
        r.erro = QString::fromUtf8(sqlite3_errmsg(m_handle));
    }
    sqlite3_finalize(s);
    return r;
}

QStringList MotorAnterior::integridade()
{
    QStringList linhas;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_handle, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK)
        return {QString::fromUtf8(sqlite3_errmsg(m_handle))};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        linhas << anteriorTexto(s, 0);
    if (rc != SQLITE_DONE)
        linhas << QString::fromUtf8(sqlite3_errmsg(m_handle));
    sqlite3_finalize(s);
    return linhas;
}

// Changes the definitions in place, in one transaction, and leaves the rows alone. A failed ASSERT
// only returns from this function: closing motor then rolls back what was not committed, and the
// caller goes on unless it checks for the failure.
void ComoAVersaoAnterior(const QString &caminho)
{
    // The last version's creators wrote the same definitions with its comparison's name in them;
    // this version's name for its own comparison is any other than the engine's and that one.
    MotorAnterior motor(caminho);
    sqlite3 *h = anteriorAbreSo(caminho, SQLITE_OPEN_READWRITE);
    ASSERT_NE(h, nullptr);
    const std::vector<QStringList> definicoes = anteriorLinhas(h, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE sql IS NOT NULL"), 2);
    const int versao = int(anteriorLinhas(h, QStringLiteral("PRAGMA schema_version"), 1).front().front().toInt());
    sqlite3_close_v2(h);
    // Finds a collation name, quoted or not, that is neither built in nor already UNOCASE: COLLATE
    // "Outra" becomes COLLATE UNOCASE, while COLLATE NOCASE stays.
    static const QRegularExpression outra(QStringLiteral("COLLATE (?!BINARY\\b|NOCASE\\b|RTRIM\\b|UNOCASE\\b)\"?([A-Za-z_0-9]+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    ASSERT_FALSE(motor.corre(QStringLiteral("BEGIN IMMEDIATE")).recusada);
    ASSERT_FALSE(motor.corre(QStringLiteral("PRAGMA writable_schema = ON")).recusada);
    for (const QStringList &d : definicoes) {
        const QString antes = d[1];
        const QString depois = QString(antes).replace(outra, QStringLiteral("COLLATE UNOCASE"));
        if (depois != antes) {
            ASSERT_FALSE(motor.corre(QStringLiteral("UPDATE sqlite_master SET sql = ? WHERE name = ?"), {depois, d[0]}).recusada);
        }
    }
    // A raised number, say 12 to 13, tells other connections that the definitions they hold are
    // stale.
    ASSERT_FALSE(motor.corre(QStringLiteral("PRAGMA schema_version = %1").arg(versao + 1)).recusada);
    // Read again at once, so that the indexes are built by the definitions as they now stand.
    ASSERT_FALSE(motor.corre(QStringLiteral("PRAGMA writable_schema = RESET")).recusada);
    // The index entries still stand in the order of the former comparison. Rebuilding those that
    // use UNOCASE sorts them anew; otherwise look-ups would miss rows and the integrity check
    // below would complain.
    const MotorAnterior::Resposta reindex = motor.corre(QStringLiteral("REINDEX UNOCASE"));
    ASSERT_FALSE(reindex.recusada) << reindex.erro.toStdString();
    ASSERT_FALSE(motor.corre(QStringLiteral("PRAGMA user_version = 0")).recusada);
    ASSERT_FALSE(motor.corre(QStringLiteral("COMMIT")).recusada);
    ASSERT_EQ(motor.integridade(), QStringList{QStringLiteral("ok")});
}

Contagem ContagemDe(const db::Database &base)
{
    // The function keeps its own db::Database object, while the overload below keeps only a
    // reference, so its motor must outlive the function returned.
    return [ligada = db::Database(base)](const QString &sql, const QString &texto, QString &erro) mutable -> std::optional<qint64> {
        try {
            return ligada.scalar(sql, {texto}).toLong();
        } catch (const db::DbError &e) {
            erro = e.text();
            return std::nullopt;
        }
    };
}

Contagem ContagemDe(MotorAnterior &motor)
{
    return [&motor](const QString &sql, const QString &texto, QString &erro) -> std::optional<qint64> {
        const MotorAnterior::Resposta r = motor.corre(sql, {texto});
        if (r.recusada) {
            erro = r.erro;
            return std::nullopt;
        }
        return r.valor;
    };
}

QStringList ProcurasDesencontradas(const QString &caminho, const Contagem &conta, int *recusadas)
{
    QStringList desencontros;
    int recusas = 0;
    sqlite3 *h = anteriorAbreSo(caminho, SQLITE_OPEN_READONLY);
    if (!h)
        return {QStringLiteral("%1 could not be read").arg(caminho)};
    const std::vector<QStringList> indices =
        anteriorLinhas(h, QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name"), 2);
    for (const QStringList &indice : indices) {
        // The first field of the index, when it is a field of the table compared as text.
        const std::vector<QStringList> campos = anteriorLinhas(h, QStringLiteral("PRAGMA index_xinfo(%1)").arg(anteriorNome(indice[0])), 6);
        // In index_xinfo column 1 is the field's number, negative for the rowid or an expression,
        // column 2 its name and column 4 its collation. BINARY indexes are passed over, as they do
        // not depend on the text comparison.
        if (campos.empty() || campos[0][1].toInt() < 0 || campos[0][4].compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
            continue;
        const QString campo = campos[0][2];
        const QString tabela = anteriorNome(indice[1]);
        // Repeats are dropped here by exact match, not with DISTINCT, which would need the field's
        // collation, absent from this handle. "Obra" and "obra" thus both get looked up.
        QStringList textos;
        for (const QStringList &l : anteriorLinhas(h, QStringLiteral("SELECT %1 FROM %2 WHERE typeof(%1) = 'text'").arg(anteriorNome(campo), tabela), 1))
            if (!textos.contains(l[0]))
                textos << l[0];
        // INDEXED BY makes the statement fail if that index cannot serve it, and NOT INDEXED keeps
        // the other count off every such index, so the two never quietly take the same route.
        const QString porIndice = QStringLiteral("SELECT count(*) FROM %1 INDEXED BY %2 WHERE %3 = ?").arg(tabela, anteriorNome(indice[0]), anteriorNome(campo));
        const QString porVarrimento = QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED WHERE %2 = ?").arg(tabela, anteriorNome(campo));
        for (const QString &texto : textos) {
            QString erro;
            const std::optional<qint64> a = conta(porIndice, texto, erro);
            const std::optional<qint64> b = a ? conta(porVarrimento, texto, erro) : std::nullopt;
            if (!a || !b) {
                // One refusal ends the work on this index, so each index counts at most once. It
                // is listed as a mismatch only when the caller did not ask for the count.
                ++recusas;
                if (!recusadas)
                    desencontros << QStringLiteral("%1: refused (%2)").arg(indice[0], erro);
                break;
            }
            if (*a != *b)
                desencontros << QStringLiteral("%1: %2 (%3 by the index, %4 by a scan)").arg(indice[0], texto).arg(*a).arg(*b);
        }
    }
    sqlite3_close_v2(h);
    if (recusadas)
        *recusadas = recusas;
    return desencontros;
}

#if !defined(_WIN32)

namespace {

int anteriorEspera(pid_t filho)
{
    int estado = 0;
    // A failed fork, a failed wait and a child ended by a signal all give -1, which no exit code
    // can be.
    if (filho < 0 || waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

} // namespace

int NumaPartilhaSoDeLeitura(const QString &pasta, const std::function<int()> &trabalho)
{
    // The folder and its files read-only; where the tests run as the administrator, whom no mode
    // stops, the child becomes an account without that right, which the folders above it let in.
    std::vector<std::pair<QByteArray, mode_t>> modos;
    const auto muda = [&](const QString &caminho, mode_t tirar, mode_t por) {
        struct stat st = {};
        const QByteArray p = QFile::encodeName(caminho);
        if (::stat(p.constData(), &st) != 0)
            return;
        // The mode is noted before it changes, for the restoring at the end. With 0222 taken and
        // 0444 given, a file at 0644 becomes 0444; an ancestor at 0700 given 0005 becomes 0705.
        modos.emplace_back(p, st.st_mode & 07777);
        ::chmod(p.constData(), ((st.st_mode & 07777) & ~tirar) | por);
    };
    const passwd *outro = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    for (QDir acima(QFileInfo(pasta).absolutePath()); outro && !acima.isRoot(); acima.cdUp())
        muda(acima.path(), 0, 0005);
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden))
        muda(f.filePath(), 0222, 0444);
    muda(pasta, 0222, 0555);
    const pid_t filho = fork();
    if (filho == 0) {
        // The user goes last, because after setuid the process may no longer change its groups. If
        // any step fails the child leaves with 98 and does not run the work with the
        // administrator's rights.
        if (outro && (setgroups(0, nullptr) != 0 || setgid(outro->pw_gid) != 0 || setuid(outro->pw_uid) != 0))
            ::_exit(98);
        ::_exit(trabalho());
    }
    const int saida = anteriorEspera(filho);
    // Undone in reverse, so a path changed twice would end with its first mode.
    for (auto i = modos.rbegin(); i != modos.rend(); ++i)
        ::chmod(i->first.constData(), i->second);
    return saida;
}

int NumDiscoCheio(const std::function<int()> &trabalho)
{
    const pid_t filho = fork();
    if (filho == 0) {
        // Writing past the limit raises SIGXFSZ, which ends a process by default. Ignored, it lets
        // the write fail with an error the work can handle. Both settings are made in the child,
        // so the test process keeps its own.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{0, 0};
        setrlimit(RLIMIT_FSIZE, &limite);
        ::_exit(trabalho());
    }
    return anteriorEspera(filho);
}

#endif
