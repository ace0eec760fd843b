// A firm's shared databases live where the firm's settings say, a file of its control folder or a
// server (firm/BasesFirma): every place that opens one asks BasesFirma::Base, directly or through
// its area's path function, and none builds a firm database's path of its own. The walk reads the
// sources as the compiler reads them (FontesLidas: each body's texts, a constant's texts where it
// is named) and the code as the linker left it (CodigoCompilado: what each function calls), and
// fails on a body that names a firm database (its file name written, or a function or object that
// gives nothing but such names) and builds a path in the same body: a folder and a name joined or
// found in a folder, or, with the name written or given by a function, texts glued together (a
// constant's name glued is as likely a message); or that writes a server's address itself. A body
// that does so for another reason is listed with it.

#include "layout/CodigoCompilado.h"
#include "layout/FontesLidas.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "costcontrol/data/AvaliacaoFornecedor.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "costcontrol/data/FaturacaoClientes.h"
#include "firm/BaseConfiguracao.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "firm/Metas.h"
#include "help/Canvas.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/data/ListaEquipamentos.h"
#include "indicators/data/MesesFirma.h"
#include "platform/settings/Settings.h"
#include "quality/data/EsquemaQualidade.h"
#include "support/ServidorBaseDados.h"
#include "tenders/data/GravacaoOrcamento.h"
#include "tenders/data/ObrasAdjudicadas.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>

namespace {

// A compiled name as the sources name its body: without "(anonymous namespace)", template
// arguments, a template function's return type and the parameters; a lambda counts as the
// function it is written in, where its texts are.
QString lugarChave(const std::string &nome)
{
    std::string s = nome;
    for (std::string_view prefixo : {"non-virtual thunk to ", "virtual thunk to ", "covariant return thunk to "})
        if (s.rfind(prefixo, 0) == 0)
            s.erase(0, prefixo.size());
    for (std::size_t p; (p = s.find("(anonymous namespace)::")) != std::string::npos;)
        s.erase(p, 23);
    std::string chave;
    int fundo = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '(' && fundo == 0)
            break;
        if (c == '<' || c == '(' || c == '[' || c == '{') {
            ++fundo;
            continue;
        }
        if (c == '>' || c == ')' || c == ']' || c == '}') {
            --fundo;
            continue;
        }
        if (fundo > 0)
            continue;
        if (c == ' ' && !(chave.size() >= 8 && chave.compare(chave.size() - 8, 8, "operator") == 0)) {
            chave.clear();
            continue;
        }
        chave += c;
    }
    return QString::fromStdString(chave);
}

// How a function the compiler names makes a path: of a folder and a name, or by gluing texts
// together (which only counts with the name written in the same body: a message that names a
// database glues texts too).
enum class Construcao { Nenhuma, Pasta, Cola };
Construcao lugarConstroiCaminho(const std::string &nome)
{
    static constexpr std::string_view construtores[] = {
        "fs::pathInFolder(", "fs::joinPath(", "fs::findInFolder(", "QDir::filePath(", "QDir::absoluteFilePath(",
        "QFileInfo::QFileInfo(QDir const&",
    };
    for (std::string_view c : construtores)
        if (nome.rfind(c, 0) == 0)
            return Construcao::Pasta;
    // Texts glued (the string builder, or QString's own operators).
    if (nome.rfind("QString::append(", 0) == 0 || nome.rfind("QString::operator+=(", 0) == 0 || nome.rfind("QString::prepend(", 0) == 0
        || nome.rfind("QStringBuilder<", 0) == 0 || nome.find("operator+(QString") != std::string::npos
        || nome.find(" operator+<") != std::string::npos || nome.find(" operator%<") != std::string::npos)
        return Construcao::Cola;
    return Construcao::Nenhuma;
}

// The firm database a text names: its file name, alone or as the last part of a path.
QString lugarBaseNomeada(const QString &texto)
{
    for (const char *n : BasesFirma::NomesBases()) {
        const QLatin1String nome(n);
        if (texto.compare(nome, Qt::CaseInsensitive) == 0
            || ((texto.endsWith(QLatin1Char('/') + nome, Qt::CaseInsensitive) || texto.endsWith(QLatin1Char('\\') + nome, Qt::CaseInsensitive))))
            return QString::fromLatin1(n);
    }
    return {};
}

// What each body's code refers to, by the body's name: all it refers to, the functions it calls,
// the ways of building a path it uses, and the bodies that ask BasesFirma.
struct LugarReferencias
{
    QMap<QString, QSet<QString>> refere;
    QMap<QString, QSet<QString>> pastas, colas;
    QMap<QString, QSet<QString>> chama; // the functions each body calls, by their bodies' names
    QSet<QString> perguntam;
};

LugarReferencias lugarReferencias(const CodigoCompilado &codigo)
{
    // A compiled name as the walk reads it, worked out once: the code refers to most names from
    // many bodies.
    struct Nome
    {
        QString chave;
        Construcao construcao;
        bool perguntaBasesFirma;
    };
    const auto le = [](const std::string &n) {
        return Nome{lugarChave(n), lugarConstroiCaminho(n), n.rfind("BasesFirma::", 0) == 0};
    };
    const auto &simbolos = codigo.simbolos();
    std::vector<std::vector<Nome>> nomes(simbolos.size());
    std::vector<bool> funcoes(simbolos.size());
    for (std::size_t i = 0; i < simbolos.size(); ++i) {
        for (const std::string &n : simbolos[i].nomes)
            nomes[i].push_back(le(n));
        // A range every name of which has parameters is a function's; an object's is not.
        funcoes[i] = std::all_of(simbolos[i].nomes.cbegin(), simbolos[i].nomes.cend(),
                                 [](const std::string &n) { return n.find('(') != std::string::npos; });
    }
    std::vector<Nome> importados;
    for (const std::string &n : codigo.importados())
        importados.push_back(le(n));

    LugarReferencias r;
    for (std::size_t i = 0; i < simbolos.size(); ++i) {
        const CodigoCompilado::Simbolo &s = simbolos[i];
        if (s.refere.empty() && s.importa.empty())
            continue;
        QSet<QString> chaves;
        for (const Nome &n : nomes[i])
            chaves.insert(n.chave);
        for (const QString &c : chaves) {
            QSet<QString> &refere = r.refere[c], &chama = r.chama[c];
            const auto conta = [&](const Nome &n, bool funcao) {
                refere.insert(n.chave);
                if (funcao)
                    chama.insert(n.chave);
                switch (n.construcao) {
                case Construcao::Pasta: r.pastas[c].insert(n.chave); break;
                case Construcao::Cola: r.colas[c].insert(n.chave); break;
                case Construcao::Nenhuma: break;
                }
                if (n.perguntaBasesFirma)
                    r.perguntam.insert(c);
            };
            for (const std::uint32_t ref : s.refere)
                for (const Nome &n : nomes[ref])
                    conta(n, funcoes[ref]);
            for (const std::uint32_t imp : s.importa)
                conta(importados[imp], true);
        }
    }
    return r;
}

// What the walk finds in fontes, each "source:line: why"; the names the program's functions and
// objects give are read from programa.
QStringList lugarProprios(const FontesLidas &fontes, const FontesLidas &programa, const LugarReferencias &referencias)
{
    const QMap<QString, QSet<QString>> &refere = referencias.refere;
    const QMap<QString, QSet<QString>> &pastas = referencias.pastas, &colas = referencias.colas;
    const QMap<QString, QSet<QString>> &chama = referencias.chama;
    const QSet<QString> &perguntam = referencias.perguntam;

    // A function or object that gives nothing but firm databases' names (a name kept in a
    // constant or global, a switch over the databases), and asks nothing of BasesFirma (an area's
    // path function is no name): naming it names them.
    QMap<QString, QStringList> dadores;
    for (const FontesLidas *lidas : {&programa, &fontes})
        for (auto f = lidas->cbegin(); f != lidas->cend(); ++f)
            for (const CorpoLido &c : f.value().corpos) {
                QStringList nomes;
                for (const QString &t : c.textos) {
                    const QString n = lugarBaseNomeada(t);
                    if (n.isEmpty()) {
                        nomes.clear();
                        break;
                    }
                    nomes << n;
                }
                if (!nomes.isEmpty() && !perguntam.contains(c.nome))
                    dadores[c.nome] = nomes;
            }

    QStringList achados;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        if (f.key().startsWith(QLatin1String("platform/")) || f.key().startsWith(QLatin1String("firm/BasesFirma.")))
            continue;
        for (const CorpoLido &c : f.value().corpos) {
            QStringList escritos, nomes;
            for (const QString &t : c.textos) {
                if (t.startsWith(QLatin1String("postgresql:"), Qt::CaseInsensitive))
                    achados << QStringLiteral("%1:%2: %3 writes a server's address itself").arg(f.key()).arg(c.linha).arg(c.nome);
                if (const QString n = lugarBaseNomeada(t); !n.isEmpty())
                    escritos << n;
            }
            // A name a function gives, glued to a folder, is a path as much as a name written is;
            // a constant's or a global's is as likely the name a message shows.
            QStringList dados;
            nomes = escritos;
            for (const QString &r : refere.value(c.nome))
                if (r != c.nome) {
                    nomes += dadores.value(r);
                    if (chama.value(c.nome).contains(r))
                        dados += dadores.value(r);
                }
            QSet<QString> feitos = pastas.value(c.nome);
            if (!escritos.isEmpty() || !dados.isEmpty())
                feitos += colas.value(c.nome);
            if (nomes.isEmpty() || feitos.isEmpty())
                continue;
            nomes.removeDuplicates();
            QStringList com(feitos.cbegin(), feitos.cend());
            com.sort();
            achados << QStringLiteral("%1:%2: %3 builds the path of %4 of its own (%5): ask BasesFirma::Base")
                           .arg(f.key())
                           .arg(c.linha)
                           .arg(c.nome, nomes.join(QStringLiteral(", ")), com.join(QStringLiteral(", ")));
        }
    }
    return achados;
}

// The bodies that name a firm database and build a path that is not its own, with the reason.
const QMap<QString, QString> &lugarListados()
{
    static const QMap<QString, QString> listados = {
        {QStringLiteral("frmMain::ImportarFaturacaoClientes"),
         QStringLiteral("names the invoicing copy in its message; the path it builds is the outside program's table's")},
        {QStringLiteral("BaseControlo::Manutencao::trataLateral"),
         QStringLiteral("glues a table's and a field's names for its report; the side database it opens is BasesFirma's")},
    };
    return listados;
}

// The writers of a second firm database. On files one is reached only through Database::attach,
// and the engine's lock takes it with the file; on a server the layer takes its writers' turn for
// every database attached, and for every schema a statement names. A body that takes another firm
// database's schema name apart of its own (from its address, or from its file's name) and writes
// is found: its writes reach that database, or would, past what attach promises. The bodies that
// name a schema of their own for another reason are listed with it.
const QMap<QString, QString> &escritoresListados()
{
    static const QMap<QString, QString> listados = {
        {QStringLiteral("FicheirosPrograma::CriaEmpresaExemplo"),
         QStringLiteral("reads the example firm's server from its address and clears its schema: each database it makes is BasesFirma's")},
    };
    return listados;
}

// The ways of taking a firm database's schema name apart, and the door makers every write goes
// through (Doors.h): each as the compiled code's keys name it.
const QSet<QString> &escritoresNomeiam()
{
    static const QSet<QString> nomeiam = {QStringLiteral("db::ServerAddress::fromText"), QStringLiteral("BasesFirma::EsquemaDe")};
    return nomeiam;
}

bool escritoresPorta(const QString &chave)
{
    static const QSet<QString> portas = {
        QStringLiteral("db::LoadedRecord::save"),      QStringLiteral("db::WriteDoor::sharedSave"), QStringLiteral("db::NewRecord::NewRecord"),
        QStringLiteral("db::ConfirmedDelete::ConfirmedDelete"), QStringLiteral("db::Replacement::batch"), QStringLiteral("db::Replacement::upkeep"),
        QStringLiteral("db::Replacement::creator"),   QStringLiteral("db::Replacement::schemaUpgrade"), QStringLiteral("db::Replacement::scratch"),
    };
    return portas.contains(chave);
}

// What the walk finds in fontes, each "source:line: why": a body of theirs outside the layer and
// the firm's own place of databases (BasesFirma, the move) that names a schema of its own and
// reaches a door, directly or through the program's functions it refers to.
QStringList escritoresProprios(const FontesLidas &fontes, const LugarReferencias &referencias)
{
    // Every body that reaches a door: from the doors back through the bodies of the program (and
    // of fontes) that refer to them, never through the layer's own plumbing nor through a
    // library's template, whose instances the compiled names do not tell apart.
    QSet<QString> corpos;
    for (const FontesLidas *lidas : {&FontesDoPrograma(), &fontes})
        for (auto f = lidas->cbegin(); f != lidas->cend(); ++f)
            if (!f.key().startsWith(QLatin1String("platform/")))
                for (const CorpoLido &c : f.value().corpos)
                    corpos.insert(c.nome);
    QMap<QString, QSet<QString>> referidoPor;
    for (auto r = referencias.refere.cbegin(); r != referencias.refere.cend(); ++r)
        if (corpos.contains(r.key()))
            for (const QString &v : r.value())
                referidoPor[v].insert(r.key());
    QSet<QString> escrevem;
    QStringList fila;
    for (auto r = referidoPor.cbegin(); r != referidoPor.cend(); ++r)
        if (escritoresPorta(r.key()))
            fila << r.key();
    while (!fila.isEmpty()) {
        const QString u = fila.takeLast();
        for (const QString &v : referidoPor.value(u))
            if (!escrevem.contains(v)) {
                escrevem.insert(v);
                fila << v;
            }
    }
    QStringList achados;
    for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
        if (f.key().startsWith(QLatin1String("platform/")) || f.key().startsWith(QLatin1String("firm/BasesFirma."))
            || f.key().startsWith(QLatin1String("firm/MudancaServidor.")))
            continue;
        for (const CorpoLido &c : f.value().corpos) {
            QStringList como;
            for (const QString &r : referencias.refere.value(c.nome))
                if (escritoresNomeiam().contains(r))
                    como << r;
            if (como.isEmpty() || !escrevem.contains(c.nome))
                continue;
            como.sort();
            achados << QStringLiteral("%1:%2: %3 writes and names another firm database's schema of its own (%4): reach it through Database::attach")
                           .arg(f.key())
                           .arg(c.linha)
                           .arg(c.nome, como.join(QStringLiteral(", ")));
        }
    }
    return achados;
}

// The compiled code's references, read once for the walk's tests.
const LugarReferencias &lugarCodigo()
{
    static const LugarReferencias referencias = lugarReferencias(codigoDosTestes());
    return referencias;
}

} // namespace

// The first firm's control folder set to pasta for a test, its place of databases cleared, and
// both put back as they were when the test ends, however it ends.
class LugarDefinido
{
public:
    explicit LugarDefinido(const QString &pasta)
        : m_chave(EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0)),
          m_antes(settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), m_chave))
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), m_chave, pasta);
        BasesFirma::GuardaLugarEmpresa(0, {});
    }
    ~LugarDefinido()
    {
        BasesFirma::GuardaLugarEmpresa(0, {});
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), m_chave, m_antes);
        FuncoesPublicas::FechaConfiguracao();
    }
    LugarDefinido(const LugarDefinido &) = delete;
    LugarDefinido &operator=(const LugarDefinido &) = delete;

private:
    QString m_chave, m_antes;
};

// The databases nomes of the control folder pasta moved to a server database of the test's own,
// each in its schema, and the first firm's settings naming that server.
db::ServerAddress lugarMovidas(const QString &pasta, const QString &teste, const QStringList &nomes)
{
    QStringList esquemas;
    for (const QString &n : nomes)
        esquemas << BasesFirma::EsquemaDe(n);
    const db::ServerAddress servidor = *servidorteste::baseDadosPropria(teste, esquemas);
    for (const QString &n : nomes) {
        db::ServerAddress a = servidor;
        a.schema = BasesFirma::EsquemaDe(n);
        servidorteste::copiaParaServidor(QDir(pasta).filePath(n), a);
    }
    EXPECT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {servidor}));
    return servidor;
}

namespace {

// A walk's findings over the program, those of the bodies listed with their reason left out: none
// is left, and each listed body is still found.
void lugarSemOutrosQueListados(QStringList achados, const QMap<QString, QString> &listados)
{
    QStringList semNecessidade = listados.keys();
    achados.removeIf([&](const QString &a) {
        for (auto l = listados.cbegin(); l != listados.cend(); ++l)
            if (a.contains(QStringLiteral(": %1 ").arg(l.key()))) {
                semNecessidade.removeAll(l.key());
                return true;
            }
        return false;
    });
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(semNecessidade.isEmpty()) << "listed without need: " << semNecessidade.join(QStringLiteral(", ")).toStdString();
}

// A walk's findings over its fixture's cases, each of which says in its name whether the walk must
// find it: how many cases were seen.
int lugarCasosVistos(const FontesLidas &casos, const QStringList &achados)
{
    int vistos = 0;
    for (auto f = casos.cbegin(); f != casos.cend(); ++f)
        for (const CorpoLido &c : f.value().corpos) {
            const bool achado = std::any_of(achados.cbegin(), achados.cend(), [&](const QString &a) {
                return a.contains(QStringLiteral(": %1 ").arg(c.nome));
            });
            if (c.nome.contains(QLatin1String("::Proprio")))
                EXPECT_TRUE(achado) << c.nome.toStdString() << "\n" << achados.join(QLatin1Char('\n')).toStdString();
            else if (c.nome.contains(QLatin1String("::Pergunta")))
                EXPECT_FALSE(achado) << c.nome.toStdString() << "\n" << achados.join(QLatin1Char('\n')).toStdString();
            else
                continue;
            ++vistos;
        }
    return vistos;
}

} // namespace

TEST(LugarBases, NoPlaceBuildsAFirmDatabasesPathOfItsOwn)
{
    lugarSemOutrosQueListados(lugarProprios(FontesDoPrograma(), FontesDoPrograma(), lugarCodigo()), lugarListados());
}

TEST(LugarBases, TheWalkFindsEachOrdinaryWayOfBuildingOne)
{
    // The fixture's functions are compiled into this executable; their sources are read as the
    // build compiles them.
    const FontesLidas casos = LeFontesDaConstrucao(QStringLiteral(BREVANTIX_RAIZ "/tests/layout/casoslugar"));
    ASSERT_FALSE(casos.isEmpty());
    EXPECT_GE(lugarCasosVistos(casos, lugarProprios(casos, FontesDoPrograma(), lugarCodigo())), 10);
}

// A transaction that writes a second firm database follows that one's writers as its own: the
// layer takes them for what is attached and for what a statement names; no writer names one of
// its own, past what attach promises.
TEST(LugarBases, NoWriterNamesAnotherFirmDatabaseOfItsOwn)
{
    lugarSemOutrosQueListados(escritoresProprios(FontesDoPrograma(), lugarCodigo()), escritoresListados());
}

TEST(LugarBases, TheWritersWalkFindsEachOrdinaryWayOfNamingOne)
{
    const FontesLidas casos = LeFontesDaConstrucao(QStringLiteral(BREVANTIX_RAIZ "/tests/layout/casosescritores"));
    ASSERT_FALSE(casos.isEmpty());
    EXPECT_EQ(lugarCasosVistos(casos, escritoresProprios(casos, lugarCodigo())), 6);
}

// Every area's path function, and the common kit's rights reading, give what the firm's settings
// say: the folder's file, or the server's address with the database's own schema.
TEST(LugarBases, EveryAreasPathFunctionGivesWhereTheFirmKeepsItsDatabase)
{
    using EsquemaQualidade::Ficheiro;
    using Funcao = QString (*)(const QString &);
    struct Caso
    {
        const char *nome;
        Funcao caminho;
    };
    const Caso casos[] = {
        {"BREVANTIX.CCUSTOS", &BaseControlo::CaminhoFicheiro},
        {"carvelo.configur", &BaseConfiguracao::CaminhoFicheiro},
        {"carvelo.aval", &AvaliacoesFornecedores::CaminhoFicheiro},
        {"carvelo.aval", [](const QString &p) { return BaseControlo::CaminhoLateral(p, EsquemaControloCustos::Base::Avaliacao); }},
        {"carvelo.orcam", &RegistoOrcamentos::CaminhoFicheiro},
        {"carvelo.obrasadj", &ObrasAdjudicadas::CaminhoFicheiro},
        {"carvelo.outros", &MesesFirma::Caminho},
        {"carvelo.metas", &Metas::CaminhoMetas},
        {"carvelo.metas", &Canvas::CaminhoMetas},
        {"carvelo.listaeq", &ListaEquipamentos::Caminho},
        {"carvelo.ajudascusto", &EsquemaRecursosHumanos::CaminhoFicheiro},
        {"carvelo.okr", [](const QString &p) { return EsquemaControloCustos::CaminhoFicheiroFirma(EsquemaControloCustos::Base::Okr, p); }},
        {"carvelo.rclm", [](const QString &p) { return EsquemaQualidade::Caminho(Ficheiro::Reclamacoes, p); }},
        {"carvelo.tarefas", [](const QString &p) { return EsquemaQualidade::Caminho(Ficheiro::Tarefas, p); }},
        {"carvelo.tarefasutil", [](const QString &p) { return EsquemaQualidade::Caminho(Ficheiro::TarefasUtil, p); }},
        {"carvelo.acoes", [](const QString &p) { return EsquemaQualidade::Caminho(Ficheiro::Acoes, p); }},
        {"carvelo.acoesmelhoria", [](const QString &p) { return EsquemaQualidade::Caminho(Ficheiro::AcoesMelhoria, p); }},
        {"carvelo.faturacao", &FaturacaoClientes::CaminhoFicheiro},
        {"carvelo.configur", [](const QString &p) { return FuncoesPublicas::BaseFirma(p, QStringLiteral("carvelo.configur")); }},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const LugarDefinido definido(pasta.path());

    for (const Caso &c : casos)
        EXPECT_EQ(QDir::cleanPath(c.caminho(pasta.path())), QDir(pasta.path()).filePath(QLatin1String(c.nome))) << c.nome;

    db::ServerAddress servidor;
    servidor.host = QStringLiteral("db.firma.example");
    servidor.database = QStringLiteral("firma");
    servidor.user = QStringLiteral("obra");
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {servidor}));
    for (const Caso &c : casos) {
        const QString base = c.caminho(pasta.path());
        ASSERT_TRUE(db::Database::isServerPath(base)) << c.nome << ": " << base.toStdString();
        const db::ServerAddress a = db::ServerAddress::fromText(base);
        EXPECT_EQ(a.host, servidor.host) << c.nome;
        EXPECT_EQ(a.schema, BasesFirma::EsquemaDe(QLatin1String(c.nome))) << c.nome;
        EXPECT_TRUE(BasesFirma::Existe(base)) << c.nome;
        EXPECT_EQ(BasesFirma::ModoAbertura(base), db::Database::Mode::ReadWrite) << c.nome;
    }
}

// The upkeep each area runs on opening is a file's: on a server, where the move wrote every table
// in its current form, it checks nothing and says nothing, and the area opens.
TEST(LugarServidor, EachAreasUpkeepOnOpeningChecksNothingOnTheServerAndSaysNothing)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const LugarDefinido definido(pasta.path());

    // The databases as the creators make them, their tables put on the server as the move puts them.
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta.path()));
    EsquemaRecursosHumanos::CriaFicheiro(EsquemaRecursosHumanos::CaminhoFicheiro(pasta.path()));
    RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(pasta.path()));
    BaseConfiguracao::CriaFicheiro(BaseConfiguracao::CaminhoFicheiro(pasta.path()));
    const db::ServerAddress servidor =
        lugarMovidas(pasta.path(), QStringLiteral("lugar"),
                     {QStringLiteral("BREVANTIX.CCUSTOS"), EsquemaRecursosHumanos::NomeFicheiro(), QStringLiteral("carvelo.orcam"), BaseConfiguracao::NomeFicheiro});

    const BaseControlo::Relatorio registo = BaseControlo::ActualizaBaseControlo(pasta.path());
    EXPECT_TRUE(registo.abre);
    EXPECT_TRUE(registo.mensagens.empty()) << registo.mensagens.front().texto.toStdString();
    EXPECT_TRUE(registo.acrescentados.isEmpty()) << registo.acrescentados.join(QStringLiteral(", ")).toStdString();
    const BaseControlo::Relatorio ficha = BaseControlo::ActualizaConjunto(pasta.path(), EsquemaControloCustos::Conjunto::FichaObra);
    EXPECT_TRUE(ficha.abre);
    EXPECT_TRUE(ficha.mensagens.empty()) << ficha.mensagens.front().texto.toStdString();
    const EsquemaRecursosHumanos::Abertura pessoal = EsquemaRecursosHumanos::Abre(pasta.path(), 1, 10);
    ASSERT_TRUE(pessoal.base) << pessoal.erro.toStdString();
    EXPECT_TRUE(pessoal.base->isOnServer());
    EXPECT_TRUE(pessoal.acrescentados.isEmpty()) << pessoal.acrescentados.join(QStringLiteral(", ")).toStdString();
    const RegistoOrcamentos::Actualizacao concursos = RegistoOrcamentos::Actualiza(pasta.path());
    EXPECT_TRUE(concursos.aberta);
    EXPECT_TRUE(concursos.mensagens.empty()) << concursos.mensagens.front().texto.toStdString();
    EXPECT_TRUE(BaseControlo::Abre(pasta.path()).isOnServer());

    // The rights the common kit reads are the server's, not what the folder's file still holds.
    {
        db::Database ficheiro = db::Database::open(QDir(pasta.path()).filePath(BaseConfiguracao::NomeFicheiro));
        FuncoesPublicas::GravaValorUtilizador(ficheiro, FuncoesPublicas::UtilizadorActual(), QStringLiteral("RecursosHumanos"), QStringLiteral("0"));
        db::ServerAddress a = servidor;
        a.schema = BasesFirma::EsquemaDe(BaseConfiguracao::NomeFicheiro);
        db::Database noServidor = db::Database::openServer(a);
        FuncoesPublicas::GravaValorUtilizador(noServidor, FuncoesPublicas::UtilizadorActual(), QStringLiteral("RecursosHumanos"), QStringLiteral("1"));
    }
    FuncoesPublicas::FechaConfiguracao();
    EXPECT_EQ(FuncoesPublicas::LerAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"), QStringLiteral("RecursosHumanos"), QString()),
              QStringLiteral("1"));
    FuncoesPublicas::FechaConfiguracao();

}

// A tender's award and the backlog it adds are one change on the server as on files: the
// backlog's database is named in the register's own transaction, where a file would be attached.
TEST(LugarServidor, ATendersAwardAndItsBacklogAreSavedTogetherOnTheServer)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const LugarDefinido definido(pasta.path());
    RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(pasta.path()));
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta.path()));
    {
        db::Database registo = db::Database::open(RegistoOrcamentos::CaminhoFicheiro(pasta.path()));
        registo.execute(db::NewRecord(), QStringLiteral("INSERT INTO orcam (ref, obra) VALUES (?, ?)"), {QStringLiteral("26001"), QStringLiteral("Escola")});
    }
    lugarMovidas(pasta.path(), QStringLiteral("concursos"), {QStringLiteral("carvelo.orcam"), QStringLiteral("carvelo.obrasadj")});

    db::Database leitura = RegistoOrcamentos::Abre(pasta.path());
    ASSERT_TRUE(leitura.isOnServer());
    const qint64 id = leitura.scalar(QStringLiteral("SELECT id FROM orcam")).toLong();
    const std::optional<RegistoOrcamentos::Registo> lido = RegistoOrcamentos::Le(leitura, id);
    leitura.close();
    ASSERT_TRUE(lido);
    GravacaoOrcamento::Carteira plano;
    plano.adjudicacao = GravacaoOrcamento::Carteira::Acrescento{QDate(2026, 3, 15), QStringLiteral("26001 - Escola"), 1000.0};
    plano.inicioPresenca = QStringLiteral("26001 - ");
    const GravacaoOrcamento::Resultado r =
        GravacaoOrcamento::Grava(pasta.path(), *lido, {{RegistoOrcamentos::Campo::resultado_adjudicada, QStringLiteral("1")}}, plano);
    EXPECT_TRUE(r.gravacao.saved());
    EXPECT_TRUE(r.acrescentada);
    db::Database adj = ObrasAdjudicadas::Abre(pasta.path());
    ASSERT_TRUE(adj.isOnServer());
    ObrasAdjudicadas carteira(adj);
    ASSERT_EQ(carteira.LinhasMes(QDate(2026, 3, 1)).size(), 1u);
    EXPECT_EQ(carteira.LinhasMes(QDate(2026, 3, 1)).front().obra, QStringLiteral("26001 - Escola"));
}

// The monthly indicators' figures and the backlog rows they carry into a month are one change on
// the server as on files.
TEST(LugarServidor, TheMonthlyIndicatorsWriteTheirFiguresAndTheBacklogTogetherOnTheServer)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const LugarDefinido definido(pasta.path());
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta.path()));
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta.path()));
    lugarMovidas(pasta.path(), QStringLiteral("mensal"), {QStringLiteral("BREVANTIX.CCUSTOS"), QStringLiteral("carvelo.obrasadj")});

    db::Database base = BaseControlo::Abre(pasta.path());
    ASSERT_TRUE(base.isOnServer());
    if (!base.hasTable(QStringLiteral("FaturacaoMensal")))
        base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("FaturacaoMensal")));
    IndicadoresMensaisObras::Escritas escritas;
    escritas.faturacao[QDate(2026, 3, 1)] = 1250.0;
    escritas.adjCopias.push_back({QDate(2026, 3, 1), QStringLiteral("26001 - Escola"), 1000.0});
    IndicadoresMensaisObras::GravaExterna(base, ObrasAdjudicadas::CaminhoFicheiro(pasta.path()), escritas);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT FaturacaoMensal FROM FaturacaoMensal")).toDouble(), 1250.0);
    db::Database adj = ObrasAdjudicadas::Abre(pasta.path());
    ObrasAdjudicadas carteira(adj);
    ASSERT_EQ(carteira.LinhasMes(QDate(2026, 3, 1)).size(), 1u);
    EXPECT_EQ(carteira.LinhasMes(QDate(2026, 3, 1)).front().obra, QStringLiteral("26001 - Escola"));
}

// The monthly load and an award of the tender register both carry the previous month's backlog
// into an empty month. An award under way, its transaction in the register with the backlog
// attached, has copied March and not committed: the load begun meanwhile waits for it, finds
// March filled, and the month's works are counted once.
TEST(LugarServidor, TheMonthlyLoadWaitsForAnAwardUnderWayAndCountsTheMonthOnce)
{
    BVX_PRECISA_SERVIDOR();
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const LugarDefinido definido(pasta.path());
    BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta.path()));
    ObrasAdjudicadas::CriaFicheiro(ObrasAdjudicadas::CaminhoFicheiro(pasta.path()));
    RegistoOrcamentos::CriaFicheiro(RegistoOrcamentos::CaminhoFicheiro(pasta.path()));
    lugarMovidas(pasta.path(), QStringLiteral("carteira"),
                 {QStringLiteral("BREVANTIX.CCUSTOS"), QStringLiteral("carvelo.obrasadj"), QStringLiteral("carvelo.orcam")});
    {
        db::Database adj = ObrasAdjudicadas::Abre(pasta.path());
        ASSERT_TRUE(adj.isOnServer());
        ObrasAdjudicadas fevereiro(adj);
        fevereiro.Acrescenta(QDate(2026, 2, 1), QStringLiteral("25001 - Ponte"), 500.0);
        fevereiro.Acrescenta(QDate(2026, 2, 1), QStringLiteral("25002 - Estrada"), 700.0);
    }
    const QString caminhoAdj = ObrasAdjudicadas::CaminhoFicheiro(pasta.path());
    const QDate marco(2026, 3, 1);

    db::Database registo = RegistoOrcamentos::Abre(pasta.path());
    const QString alias = registo.attach(caminhoAdj, QStringLiteral("adj"));
    std::optional<db::Transaction> adjudicacao(std::in_place, registo);
    ObrasAdjudicadas daAdjudicacao(registo, alias);
    ASSERT_FALSE(daAdjudicacao.MesTemLinhas(marco));
    ASSERT_EQ(daAdjudicacao.CopiaMesAnterior(marco), 2);

    db::Database base = BaseControlo::Abre(pasta.path());
    ASSERT_TRUE(base.isOnServer());
    if (!base.hasTable(QStringLiteral("FaturacaoMensal")))
        base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("FaturacaoMensal")));
    const qint64 sessao = base.scalar(QStringLiteral("SELECT pg_catalog.pg_backend_pid()")).toLong();
    IndicadoresMensaisObras::Escritas escritas;
    escritas.faturacao[marco] = 1250.0;
    escritas.adjCopias = {{marco, QStringLiteral("25001 - Ponte"), 500.0}, {marco, QStringLiteral("25002 - Estrada"), 700.0}};
    std::atomic<bool> acabou{false};
    QString falhou;
    std::thread carga([&] {
        try {
            IndicadoresMensaisObras::GravaExterna(base, caminhoAdj, escritas);
        } catch (const std::exception &e) {
            falhou = QString::fromUtf8(e.what());
        }
        acabou = true;
    });
    db::Database observa = ObrasAdjudicadas::Abre(pasta.path());
    bool esperou = false;
    for (int k = 0; k < 400 && !acabou && !esperou; ++k) {
        esperou = observa.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks WHERE pid = ? AND NOT granted"), {sessao}).toLong() > 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    adjudicacao->commit();
    adjudicacao.reset();
    carga.join();
    EXPECT_TRUE(falhou.isEmpty()) << falhou.toStdString();
    EXPECT_TRUE(esperou) << "the load did not wait for the award's transaction";
    ObrasAdjudicadas carteira(observa);
    EXPECT_EQ(carteira.LinhasMes(marco).size(), 2u);
    EXPECT_DOUBLE_EQ(carteira.SomaMes(marco), 1200.0);
    registo.detach(alias);
}
