/*
 * Turns the example house's text into two database files: a price database and a budget. The text
 * is first read whole into plain structures, then written through the program's own creators and
 * writing functions. Composition lines name resources and activities by code; maps from code to
 * the ID just stored resolve them, so groups go in before resources, resources before activities,
 * and activities before articles. Both builds share the composition step and the wrapper that
 * fills a new file in one transaction. The budget build first makes a price database in a
 * temporary folder, because the budget creator reads its groups from one.
 */
#include "budget/exemplo/OrcamentoExemplo.h"

#include "budget/engine/EscritaOrcamento.h"
#include "budget/exemplo/CasaExemplo.h"
#include "common/Globais.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "storage/BasesDeDados.h"
#include "storage/EsquemaFicheiros.h"
#include "storage/PropriedadesOrcamento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <functional>

#include <stdexcept>

namespace Exemplo {

namespace {

// The example's prices are those of this day.
const QString kExemploDataPrecos = QStringLiteral("01-03-2025");

// One line of a composition. For "r" and "a", codigo is the code of a resource or activity; for
// "d" it is the name of a direct-price category and valor is the price in euros.
struct ExemploLinha
{
    QString tipo; // "r" resource, "a" activity, "d" direct price
    QString codigo;
    double valor = 0;
};

struct ExemploRecurso
{
    QString codigo, grupo, unidade, nome;
    int tipo = 0;
    double preco = 0;
};

struct ExemploActividade
{
    QString codigo, grupo, unidade, nome;
    std::vector<ExemploLinha> linhas;
};

// A chapter or an article of the bill, kept in one list so that the order of the text is the order
// of the budget. A chapter fills only its code and description.
struct ExemploArtigo
{
    bool capitulo = false;
    QString codigo, unidade, descricao;
    double quantidade = 0;
    double margem = 1;
    std::vector<ExemploLinha> linhas;
};

struct ExemploDados
{
    QString obra, local, dono;
    QStringList grupos;
    std::vector<ExemploRecurso> recursos;
    std::vector<ExemploActividade> actividades;
    QStringList categorias;
    std::vector<ExemploArtigo> artigos;
};

[[noreturn]] void exemploErro(int linha, const QString &porque)
{
    throw std::runtime_error(QStringLiteral("Example data, line %1: %2").arg(linha).arg(porque).toStdString());
}

double exemploNumero(const QString &texto, int linha)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok)
        exemploErro(linha, QStringLiteral("\"%1\" is not a number").arg(texto));
    return v;
}

// The position in the list is the stored type, so the order must not change: "Mt" gives 0 and "Eq"
// gives 4. The comparison is case-sensitive.
int exemploTipo(const QString &abreviatura, int linha)
{
    static const QStringList tipos = {QStringLiteral("Mt"), QStringLiteral("Mo"), QStringLiteral("Tr"),
                                      QStringLiteral("Sb"), QStringLiteral("Eq")};
    const int t = int(tipos.indexOf(abreviatura));
    if (t < 0)
        exemploErro(linha, QStringLiteral("unknown resource type \"%1\"").arg(abreviatura));
    return t;
}

ExemploDados exemploLe()
{
    ExemploDados d;
    const QStringList linhas = QString::fromUtf8(CasaExemplo).split(QLatin1Char('\n'));
    // Where composition lines go: the lines of the last activity or article read. It points into a
    // vector element that a later push_back may move, so each branch that adds an activity,
    // chapter or article sets it again at once.
    std::vector<ExemploLinha> *destino = nullptr;
    for (int n = 0; n < linhas.size(); ++n) {
        const QString linha = linhas[n].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        QStringList c = linha.split(QLatin1Char('|'));
        for (QString &campo : c)
            campo = campo.trimmed();
        // The count includes the record letter and must match exactly, so a description can't
        // contain the separator.
        auto exige = [&](int campos) {
            if (c.size() != campos)
                exemploErro(n + 1, QStringLiteral("%1 fields expected").arg(campos));
        };
        // Case matters here: "R" defines a resource and "A" an activity, while "r" and "a" use one
        // inside a composition.
        const QString r = c.front();
        if (r == QLatin1String("O")) {
            exige(4);
            d.obra = c[1];
            d.local = c[2];
            d.dono = c[3];
        } else if (r == QLatin1String("G")) {
            exige(2);
            d.grupos << c[1];
        } else if (r == QLatin1String("R")) {
            exige(7);
            // The fields are reordered to suit the structure: in the text the type comes third and
            // the name last, after the price.
            d.recursos.push_back({c[1], c[2], c[4], c[6], exemploTipo(c[3], n + 1), exemploNumero(c[5], n + 1)});
        } else if (r == QLatin1String("A")) {
            exige(5);
            d.actividades.push_back({c[1], c[2], c[3], c[4], {}});
            destino = &d.actividades.back().linhas;
        } else if (r == QLatin1String("P")) {
            exige(2);
            d.categorias << c[1];
        } else if (r == QLatin1String("C")) {
            exige(3);
            ExemploArtigo a;
            a.capitulo = true;
            a.codigo = c[1];
            a.descricao = c[2];
            d.artigos.push_back(a);
            // A chapter has no composition; clearing the target makes a composition line right
            // after it an error instead of joining the previous article.
            destino = nullptr;
        } else if (r == QLatin1String("T")) {
            exige(6);
            ExemploArtigo a;
            a.codigo = c[1];
            a.unidade = c[2];
            a.quantidade = exemploNumero(c[3], n + 1);
            a.margem = exemploNumero(c[4], n + 1);
            a.descricao = c[5];
            d.artigos.push_back(a);
            destino = &d.artigos.back().linhas;
        } else if (r == QLatin1String("r") || r == QLatin1String("a") || r == QLatin1String("d")) {
            exige(3);
            if (!destino)
                exemploErro(n + 1, QStringLiteral("a composition line outside an activity or article"));
            // A direct price has its value before its name: "d|12.5|X" gives codigo "X" and valor
            // 12.5, the reverse of the other two kinds.
            if (r == QLatin1String("d"))
                destino->push_back({r, c[2], exemploNumero(c[1], n + 1)});
            else
                destino->push_back({r, c[1], exemploNumero(c[2], n + 1)});
        } else {
            exemploErro(n + 1, QStringLiteral("unknown record \"%1\"").arg(r));
        }
    }
    return d;
}

// Throws for an unknown code rather than answering 0, so a misspelt code stops the build and no
// line is stored pointing at nothing.
qint64 exemploProcura(const QHash<QString, qint64> &ids, const QString &codigo)
{
    const auto it = ids.constFind(codigo);
    if (it == ids.constEnd())
        throw std::runtime_error(QStringLiteral("Example data: \"%1\" is not defined before it is used").arg(codigo).toStdString());
    return *it;
}

// Groups, resources and activities with their compositions, into a budget or a price database
// whose groups already hold the example's names; answers the IDs by code.
void exemploComposicoes(db::Database &base, const ExemploDados &d, QHash<QString, qint64> &recursos,
                        QHash<QString, qint64> &actividades)
{
    using namespace EscritaOrcamento;
    // Groups already in the file are reused by name and only missing ones are created. Adding each
    // new one to the map also keeps a name repeated in the text from being created twice.
    QHash<QString, qint64> grupos;
    db::Recordset rs = base.openRecordset(QStringLiteral("SELECT ID, Nome FROM Grupos ORDER BY ID"));
    for (; !rs.eof(); rs.moveNext())
        grupos.insert(rs.value(1).toText(), rs.value(0).toLong());
    for (const QString &g : d.grupos)
        if (!grupos.contains(g))
            grupos.insert(g, NovoGrupo(base, g));
    for (const ExemploRecurso &r : d.recursos)
        recursos.insert(r.codigo, NovoRecurso(base, exemploProcura(grupos, r.grupo), r.tipo, r.nome, r.unidade,
                                              r.preco * EscudosPorEuro, kExemploDataPrecos));
    for (const ExemploActividade &a : d.actividades) {
        const qint64 id = NovaActividade(base, exemploProcura(grupos, a.grupo), a.nome, a.unidade);
        for (const ExemploLinha &l : a.linhas) {
            if (l.tipo == QLatin1String("r"))
                RecursoEmActividade(base, id, exemploProcura(recursos, l.codigo), l.valor);
            else
                ActividadeEmActividade(base, id, exemploProcura(actividades, l.codigo), l.valor);
        }
        // Registered only after its own lines are stored, so an activity can use just those
        // defined above it; naming itself or a later one throws. This order keeps loops out of the
        // example.
        actividades.insert(a.codigo, id);
    }
}

// Expects the maps filled by exemploComposicoes on this same database, as IDs from another file
// would not match.
void exemploArtigos(db::Database &base, const ExemploDados &d, const QHash<QString, qint64> &recursos,
                    const QHash<QString, qint64> &actividades)
{
    using namespace EscritaOrcamento;
    QHash<QString, qint64> categorias;
    for (const QString &c : d.categorias)
        categorias.insert(c, NovoPrecoDirecto(base, c));
    qint64 ordem = 0;
    int nivelCapitulo = 0;
    for (const ExemploArtigo &e : d.artigos) {
        Artigo a;
        a.ordem = ++ordem;
        a.bold = e.capitulo;
        if (e.capitulo)
            nivelCapitulo = int(e.codigo.count(QLatin1Char('.')));
        // A chapter's level is the number of dots in its code, and an article sits one below the
        // last chapter met. Chapter "1.2" is level 1 and its articles level 2, whatever their own
        // codes; before any chapter an article gets 1.
        a.capitulo = e.capitulo ? nivelCapitulo : nivelCapitulo + 1;
        a.art = e.codigo;
        a.descricao = e.descricao;
        a.unidade = e.unidade;
        if (!e.capitulo) {
            a.quantidade = e.quantidade;
            a.margem = e.margem;
        }
        // The direct price is part of the article's own row, so it is gathered before the row is
        // created. With several "d" lines the last one counts.
        for (const ExemploLinha &l : e.linhas)
            if (l.tipo == QLatin1String("d")) {
                a.precoDirecto = l.valor * EscudosPorEuro;
                a.tipoPrecoDirecto = exemploProcura(categorias, l.codigo);
            }
        // The remaining lines need the article's ID, hence the second pass after the insert.
        const qint64 id = NovoArtigo(base, a);
        for (const ExemploLinha &l : e.linhas) {
            if (l.tipo == QLatin1String("r"))
                RecursoEmArtigo(base, id, exemploProcura(recursos, l.codigo), l.valor);
            else if (l.tipo == QLatin1String("a"))
                ActividadeEmArtigo(base, id, exemploProcura(actividades, l.codigo), l.valor);
        }
    }
}

// The creators work on the paths of the globals: they point at ours while one runs.
class ExemploCaminhos
{
public:
    // The initialisers save the old paths before the body replaces them. The destructor puts them
    // back even when a creator throws, so keep the object in a block that covers just the
    // creator's call.
    ExemploCaminhos(const QString &orcamento, const QString &baseDados)
        : m_orcamento(CaminhoOrcamento), m_baseDados(CaminhoBaseDados)
    {
        CaminhoOrcamento = orcamento;
        CaminhoBaseDados = baseDados;
    }
    ~ExemploCaminhos()
    {
        CaminhoOrcamento = m_orcamento;
        CaminhoBaseDados = m_baseDados;
    }
    // A copy would restore the paths a second time, perhaps over newer ones.
    ExemploCaminhos(const ExemploCaminhos &) = delete;
    ExemploCaminhos &operator=(const ExemploCaminhos &) = delete;

private:
    QString m_orcamento, m_baseDados;
};

// Fills a file the creator just made; on any failure the file goes, so that it is there whole or
// not at all.
void exemploPreenche(const QString &caminho, const std::function<void(db::Database &)> &preenche)
{
    db::stepReached("example-made");
    try {
        db::Database base = db::Database::open(caminho);
        {
            // One transaction holds the whole fill, and its block ends before the connection is
            // closed.
            db::Transaction t(base);
            preenche(base);
            t.commit();
        }
        base.close();
    } catch (...) {
        // The database object belongs to the try block, so it is already destroyed when the file
        // is removed; the error then goes on to the caller.
        QFile::remove(caminho);
        throw;
    }
}

} // namespace

QString NomeOrcamentoExemplo(int idioma)
{
    switch (idioma) {
    case 1: return QStringLiteral("Edifício Exemplo.bvx");
    case 2: return QStringLiteral("Building Example.bvx");
    case 3: return QStringLiteral("Edificio Ejemplo.bvx");
    case 4: return QStringLiteral("Construction Exemple.bvx");
    default: return {};
    }
}

QString NomeBaseDadosTeste(int idioma)
{
    switch (idioma) {
    case 1: return QStringLiteral("Base de Dados - TESTE.bdd");
    case 2: return QStringLiteral("Database - TEST.bdd");
    case 3: return QStringLiteral("Base de Datos - PRUEBA.bdd");
    case 4: return QStringLiteral("Base de données - TEST.bdd");
    default: return {};
    }
}

void CriaBaseDadosTeste(const QString &caminho)
{
    // The text is parsed before anything is created, so an error in it leaves no file behind.
    const ExemploDados d = exemploLe();
    {
        // Only the price database path changes; the budget path is handed back its own value.
        ExemploCaminhos caminhos(CaminhoOrcamento, caminho);
        BasesDeDados::CriarBaseDados();
    }
    exemploPreenche(caminho, [&](db::Database &base) {
        QHash<QString, qint64> recursos, actividades;
        exemploComposicoes(base, d, recursos, actividades);
    });
}

void CriaOrcamentoExemplo(const QString &caminho)
{
    const ExemploDados d = exemploLe();
    // Must stay ahead of the creation: a failed fill deletes the file at this path, which would
    // otherwise cost the user an existing budget.
    if (QFileInfo::exists(caminho))
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("The file already exists."), caminho);
    // The budget takes its groups from a price database: the example's own, made aside.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw db::DbError(db::ErrorCode::CantOpen, QStringLiteral("No temporary folder."), pasta.path());
    // The name is of no consequence here, since the folder and the file in it go when the function
    // ends.
    const QString baseDados = pasta.filePath(NomeBaseDadosTeste(1));
    CriaBaseDadosTeste(baseDados);
    {
        ExemploCaminhos caminhos(caminho, baseDados);
        BasesDeDados::CriarOrcamento();
    }
    exemploPreenche(caminho, [&](db::Database &base) {
        QHash<QString, qint64> recursos, actividades;
        // Resources and activities are written anew into the budget, giving it its own IDs; the
        // maps then serve the articles.
        exemploComposicoes(base, d, recursos, actividades);
        exemploArtigos(base, d, recursos, actividades);
        // Written inside the same transaction, so the work's name, place and owner are stored
        // together with the bill or not at all.
        PropriedadesOrcamento::Gravar(base, PropriedadesOrcamento::LinhaObra, d.obra);
        PropriedadesOrcamento::Gravar(base, PropriedadesOrcamento::LinhaLocalObra, d.local);
        PropriedadesOrcamento::Gravar(base, PropriedadesOrcamento::LinhaDonoObra, d.dono);
    });
}

} // namespace Exemplo
