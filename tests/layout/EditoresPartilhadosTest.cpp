// Every registered window that writes a record of a firm file or a budget either is a row of the
// two-window tables (tests/support/DuasJanelas.h) or is listed here with its reason and the doors
// it writes through. Whether a window writes is read from the compiled code: the walk over this
// executable's own functions and relocations (CaminhadaPortas.h) from the members of the window's
// classes, up to the common kit's, to the database layer's doors. A window added later that
// writes and is in neither place fails; so does a listing that no longer holds.

#include "layout/CaminhadaJanelas.h"
#include "layout/CaminhadaPortas.h"
#include "layout/FixtureJanelas.h"

#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Every source file of a folder (its own text by path), found recursively.
QMap<QString, QString> editoresFontes(const QString &pasta)
{
    QMap<QString, QString> fontes;
    QDirIterator it(pasta, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            fontes.insert(QDir(pasta).relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
    }
    return fontes;
}

// Whether a class is the common kit's or the platform's: one whose members those folders define
// (a definition starts its line; a call is indented). Qt's own classes are the kit's too.
bool editoresDoKit(const QString &classe)
{
    static const QMap<QString, QString> fontes = [] {
        QMap<QString, QString> f = editoresFontes(QStringLiteral(BREVANTIX_RAIZ "/src/common"));
        f.insert(editoresFontes(QStringLiteral(BREVANTIX_RAIZ "/src/platform")));
        return f;
    }();
    static QHash<QString, bool> kit;
    auto it = kit.find(classe);
    if (it == kit.end()) {
        const QRegularExpression membro(QStringLiteral(R"re(^(?:[\w:<>,*&]+[ \t]+)*%1::~?\w+\s*\()re").arg(classe),
                                        QRegularExpression::MultilineOption);
        bool e = classe.startsWith(QLatin1Char('Q'));
        for (auto f = fontes.cbegin(); !e && f != fontes.cend(); ++f)
            e = f.value().contains(membro);
        it = kit.insert(classe, e);
    }
    return *it;
}

// A window's classes, its own first (even a window the common kit itself registers), up to the
// common kit's: the kit's code counts only where the window's own reaches it.
QStringList editoresClasses(const QMetaObject *janela)
{
    QStringList classes{QString::fromLatin1(janela->className())};
    for (const QMetaObject *m = janela->superClass(); m && !editoresDoKit(QString::fromLatin1(m->className())); m = m->superClass())
        classes << QString::fromLatin1(m->className());
    return classes;
}

// This executable as linked, read once: every registered window's code is in it.
const CodigoCompilado &editoresCodigo()
{
    return codigoDosTestes();
}

QString editoresNomes(const std::set<Porta> &portas)
{
    QStringList nomes;
    for (Porta p : portas)
        nomes << nomePorta(p);
    return nomes.isEmpty() ? QStringLiteral("none") : nomes.join(QStringLiteral(", "));
}

std::set<Porta> editoresChaves(const std::map<Porta, CaminhadaPortas::Alcance> &portas)
{
    std::set<Porta> chaves;
    for (const auto &[p, a] : portas)
        chaves.insert(p);
    return chaves;
}

// Where each door is called, and with cadeia the shortest way from the window's own code to it.
QString editoresOnde(const std::map<Porta, CaminhadaPortas::Alcance> &portas, bool cadeia)
{
    QString s;
    for (const auto &[p, a] : portas) {
        s += QStringLiteral("\n  ") + nomePorta(p) + QStringLiteral(", called in ") + a.chamadores.join(QStringLiteral("; "));
        if (cadeia)
            s += QStringLiteral("\n  ") + a.cadeia.join(QStringLiteral("\n    -> "));
    }
    return s;
}

// Why a window that writes is not a row of the tables, with the doors that reason allows.
struct EditorListado
{
    QString forma;
    std::set<Porta> portas;
    QString razao;
};
const std::vector<EditorListado> &editoresListados()
{
    static const std::vector<EditorListado> listados = {
#include "layout/EditoresListados.inc"
    };
    return listados;
}

// What fails the walk over the windows formas (the walk's windows, in its order): a window that
// writes and is neither a row of the tables nor listed; a row that reaches a door beyond what its
// two-window test covers and is not listed with it; a listing whose doors are not those reached;
// a listing without need.
struct EditoresVeredicto
{
    QStringList semRazao, portasErradas, listadosAMais;
};
EditoresVeredicto editoresVeredicto(const QStringList &formas, const CaminhadaPortas &caminhada, const QSet<QString> &cobertas,
                                    const std::vector<EditorListado> &lista)
{
    QMap<QString, const EditorListado *> listados;
    for (const EditorListado &l : lista)
        listados.insert(l.forma, &l);
    EditoresVeredicto v;
    QStringList &semRazao = v.semRazao, &listadosAMais = v.listadosAMais, &portasErradas = v.portasErradas;
    QSet<QString> escrevem;
    for (std::size_t i = 0; i < static_cast<std::size_t>(formas.size()); ++i) {
        const QString &forma = formas[static_cast<qsizetype>(i)];
        const auto portas = caminhada.portas(i);
        if (portas.empty())
            continue;
        escrevem.insert(forma);
        const std::set<Porta> alcancadas = editoresChaves(portas);
        const EditorListado *listado = listados.value(forma);
        // A row of the tables: its situations cover the shared save of typed fields and a record
        // deleted meanwhile, and a new record's insert changes nothing another window loaded; any
        // other door it reaches is listed with its reason, as any other window's are.
        const bool linha = cobertas.contains(forma);
        std::set<Porta> alem = alcancadas;
        if (linha)
            for (Porta p : {Porta::SharedSave, Porta::ConfirmedDelete, Porta::NewRecord})
                alem.erase(p);
        if (linha && alem.empty()) {
            if (listado)
                listadosAMais << forma + QStringLiteral(" (a row of the tables that reaches no door beyond what they cover)");
            continue;
        }
        if (listado) {
            // The reason's doors hold every door the window reaches (beyond what the tables cover,
            // for a row of them); once none of its writes is door-less, it reaches each of them too.
            std::set<Porta> conhecidas = alem;
            conhecidas.erase(Porta::SemPorta);
            const bool todas = std::includes(listado->portas.begin(), listado->portas.end(), conhecidas.begin(), conhecidas.end());
            if (!todas || (!alcancadas.count(Porta::SemPorta) && conhecidas != listado->portas))
                portasErradas << forma + QStringLiteral(": listed with ") + editoresNomes(listado->portas) + QStringLiteral(", reaches ")
                                     + editoresNomes(alcancadas) + editoresOnde(portas, false);
            continue;
        }
        if (linha)
            semRazao << forma + QStringLiteral(" is a row of the two-window tables, which cover its shared save, deletes and inserts, but reaches ")
                            + editoresNomes(alem) + editoresOnde(portas, true);
        else
            semRazao << forma + QStringLiteral(" reaches ") + editoresNomes(alcancadas) + editoresOnde(portas, true);
    }
    for (const EditorListado &l : lista)
        if (!escrevem.contains(l.forma))
            listadosAMais << l.forma + QStringLiteral(" (not a registered window that writes)");
    return v;
}

TEST(EditoresPartilhadosCaminhada, FindsTheDoorsAWindowsCompiledCodeReachesWhateverItsFunctionsAreNamed)
{
    // Each fixture window calls the room under a name no text match knows for a write; the last
    // but one only reads, and the last opens another walked window, whose writes are its own.
    struct Caso
    {
        const QMetaObject *janela;
        std::set<Porta> portas;
    };
    const std::vector<Caso> casos = {
        {&CaminhadaAcrescenta::staticMetaObject, {Porta::NewRecord}},
        {&CaminhadaDefine::staticMetaObject, {Porta::SharedSave}},
        {&CaminhadaAplica::staticMetaObject, {Porta::UserBatch}},
        {&CaminhadaRenomeia::staticMetaObject, {Porta::UserBatch}},
        {&CaminhadaMudaGrupo::staticMetaObject, {Porta::Upkeep}},
        {&CaminhadaRetira::staticMetaObject, {Porta::ConfirmedDelete}},
        {&CaminhadaArquiva::staticMetaObject, {Porta::UserBatch}},
        {&CaminhadaLimpa::staticMetaObject, {Porta::Upkeep}},
        {&CaminhadaComanda::staticMetaObject, {Porta::ConfirmedDelete}},
        {&CaminhadaRenumera::staticMetaObject, {Porta::Upkeep}},
        {&CaminhadaEsquece::staticMetaObject, {Porta::Upkeep}},
        {&CaminhadaLeitor::staticMetaObject, {}},
        {&CaminhadaAbre::staticMetaObject, {}},
    };
    std::vector<QStringList> classes;
    for (const Caso &c : casos)
        classes.push_back(editoresClasses(c.janela));
    const CaminhadaPortas caminhada(editoresCodigo(), classes);
    EXPECT_TRUE(caminhada.portasAusentes().isEmpty()) << caminhada.portasAusentes().join(QLatin1Char('\n')).toStdString();
    for (std::size_t i = 0; i < casos.size(); ++i) {
        const auto portas = caminhada.portas(i);
        EXPECT_EQ(editoresNomes(editoresChaves(portas)).toStdString(), editoresNomes(casos[i].portas).toStdString())
            << casos[i].janela->className() << editoresOnde(portas, true).toStdString();
    }
}

TEST(EditoresPartilhadosCaminhada, TellsTheClassesADemangledNameIsAMemberOf)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
        {"frmA::Ok_Click()", {"frmA"}},
        {"frmA::f()::{lambda(int)#1}::operator()(int) const", {"frmA", "frmA::f()", "frmA::f()::{lambda(int)#1}"}},
        {"void frmA::f<QList<int> >(QList<int> const&)", {"frmA"}},
        {"std::vector<int, std::allocator<int> > ns::frmA::g<int>()", {"ns", "ns::frmA"}},
        {"non-virtual thunk to frmA::event(QEvent*)", {"frmA"}},
        {"EsquemaX::(anonymous namespace)::linhas()", {"EsquemaX", "EsquemaX::(anonymous namespace)"}},
        {"frmA::operator new(unsigned long)", {"frmA"}},
        {"std::_Function_handler<void (), frmA::f()::{lambda()#1}>::_M_invoke(std::_Any_data const&)",
         {"std", "std::_Function_handler<void (), frmA::f()::{lambda()#1}>"}},
        {"vtable for frmA", {}},
    };
    for (const auto &[nome, escopos] : casos)
        EXPECT_EQ(escoposDe(nome), escopos) << nome;
}

// A row of the two-window tables is held to what its test covers: a batch its code reaches besides
// fails until it is listed with its reason, as any other window's doors.
TEST(EditoresPartilhadosCaminhada, ARowOfTheTablesThatReachesAnotherDoorFailsUntilListed)
{
    const QStringList formas = {QStringLiteral("CaminhadaDefine"), QStringLiteral("CaminhadaAplica"), QStringLiteral("CaminhadaLeitor")};
    const std::vector<QStringList> classes = {editoresClasses(&CaminhadaDefine::staticMetaObject),
                                              editoresClasses(&CaminhadaAplica::staticMetaObject),
                                              editoresClasses(&CaminhadaLeitor::staticMetaObject)};
    const CaminhadaPortas caminhada(editoresCodigo(), classes);
    const QSet<QString> linhas = {QStringLiteral("CaminhadaDefine"), QStringLiteral("CaminhadaAplica")};

    EditoresVeredicto v = editoresVeredicto(formas, caminhada, linhas, {});
    ASSERT_EQ(v.semRazao.size(), 1) << v.semRazao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(v.semRazao[0].startsWith(QLatin1String("CaminhadaAplica is a row of the two-window tables"))) << v.semRazao[0].toStdString();
    EXPECT_TRUE(v.portasErradas.isEmpty() && v.listadosAMais.isEmpty());

    const std::vector<EditorListado> razao = {{QStringLiteral("CaminhadaAplica"), {Porta::UserBatch}, QStringLiteral("why")}};
    v = editoresVeredicto(formas, caminhada, linhas, razao);
    EXPECT_TRUE(v.semRazao.isEmpty() && v.portasErradas.isEmpty() && v.listadosAMais.isEmpty())
        << (v.semRazao + v.portasErradas + v.listadosAMais).join(QLatin1Char('\n')).toStdString();

    // A row that reaches only its shared save needs no listing.
    const std::vector<EditorListado> aMais = {{QStringLiteral("CaminhadaDefine"), {Porta::SharedSave}, QStringLiteral("why")}};
    v = editoresVeredicto(formas, caminhada, {QStringLiteral("CaminhadaDefine")}, aMais);
    EXPECT_EQ(v.listadosAMais.size(), 1);
}

class EditoresPartilhados : public FixtureJanelas
{
};

TEST_F(EditoresPartilhados, EveryWindowThatWritesARecordIsCheckedWithTwoWindowsOrListedWithItsReason)
{
    arrancaEm(1);

    // The forms the tables cover: the rows of the test files that run them.
    QSet<QString> cobertas;
    static const QRegularExpression linha(QStringLiteral(R"re(\.forma\s*=\s*QStringLiteral\("(\w+)"\))re"));
    for (const QString &texto : editoresFontes(QStringLiteral(BREVANTIX_RAIZ "/tests")))
        if (texto.contains(QLatin1String("DUAS_JANELAS_TESTES")))
            for (auto m = linha.globalMatch(texto); m.hasNext();)
                cobertas.insert(m.next().captured(1));

    const QStringList formas = WindowRegistry::registeredForms();
    std::vector<QStringList> classes;
    for (const QString &forma : formas) {
        ChildWindow *janela = WindowRegistry::create(forma, WindowRegistry::Policy::New);
        ASSERT_NE(janela, nullptr) << forma.toStdString();
        classes.push_back(editoresClasses(janela->metaObject()));
        delete janela;
    }
    const CaminhadaPortas caminhada(editoresCodigo(), classes);
    ASSERT_TRUE(caminhada.portasAusentes().isEmpty()) << caminhada.portasAusentes().join(QLatin1Char('\n')).toStdString();

    const EditoresVeredicto v = editoresVeredicto(formas, caminhada, cobertas, editoresListados());
    const QStringList &semRazao = v.semRazao, &portasErradas = v.portasErradas, &listadosAMais = v.listadosAMais;
    EXPECT_TRUE(semRazao.isEmpty()) << "writes records, neither a row of the two-window tables nor listed:\n"
                                    << semRazao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(portasErradas.isEmpty()) << "listed with other doors than it reaches:\n"
                                         << portasErradas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listadosAMais.isEmpty()) << "listed without need:\n" << listadosAMais.join(QLatin1Char('\n')).toStdString();
    termina();
}

} // namespace
