#include "app/FixturePrincipal.h"

#include "JanelasPrograma.h"
#include "app/main/MenuPrincipal.h"
#include "app/main/ModeloMenus.h"
#include "app/rights/frmAutorizacoes.h"
#include "common/WindowRegistry.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <span>
#include <vector>

using ModeloMenus::ItemMenu;

namespace {

// The row of an item built at run time as an element of an array ("mnurecentfile(3)") is the
// array's row, whatever its element.
bool comandosTemLinha(std::span<const ItemMenu> linhas, const QString &nome)
{
    static const QRegularExpression elemento(QStringLiteral("^(.*\\()\\d+\\)$"));
    const QRegularExpressionMatch m = elemento.match(nome);
    for (const ItemMenu &l : linhas) {
        if (!l.nome)
            continue;
        const QString linha = QString::fromLatin1(l.nome);
        if (linha.compare(nome, Qt::CaseInsensitive) == 0
            || (m.hasMatch() && linha.startsWith(m.captured(1), Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

void comandosPercorreMenu(const QList<QAction *> &accoes, std::span<const ItemMenu> linhas, QStringList &faltas)
{
    for (const QAction *a : accoes) {
        if (a->isSeparator() && a->objectName().isEmpty())
            continue;
        if (!comandosTemLinha(linhas, a->objectName()))
            faltas << QStringLiteral("menu item \"%1\" (%2) has no row").arg(a->objectName(), a->text());
        if (const QMenu *submenu = a->menu())
            comandosPercorreMenu(submenu->actions(), linhas, faltas);
    }
}

// What does not hold between the rows and the main window built from them: every command row
// reaches a registered window or a handler of the main window (a row that does nothing has
// neither), every item of the menu bar and every toolbar button that runs an item has its row.
QStringList comandosFaltas(std::span<const ItemMenu> linhas, const MenuPrincipal &menus, const QMenuBar &barra)
{
    using namespace ModeloMenus;
    QStringList faltas;
    for (const ItemMenu &l : linhas) {
        if (!l.nome || (l.opcoes & (Submenu | Separador)))
            continue;
        const QString nome = QString::fromLatin1(l.nome);
        if (l.opcoes & SemAccao) {
            if (l.janela || menus.temComando(nome))
                faltas << QStringLiteral("row %1 does nothing but has a window or a handler").arg(nome);
            continue;
        }
        if (l.janela && !WindowRegistry::isRegistered(QString::fromLatin1(l.janela)))
            faltas << QStringLiteral("row %1 opens %2, which no area registers").arg(nome, QString::fromLatin1(l.janela));
        else if (!l.janela && !menus.temComando(nome))
            faltas << QStringLiteral("row %1 has neither a window nor a handler").arg(nome);
        if (l.abertura.pelaLinha && !l.janela)
            faltas << QStringLiteral("row %1 is opened by the main window but names no window").arg(nome);
        if (l.abertura.pelaLinha && l.comando)
            faltas << QStringLiteral("row %1 opens its window by the row and names a handler too").arg(nome);
    }
    comandosPercorreMenu(barra.actions(), linhas, faltas);
    for (const BotaoBarra &b : BotoesBarra())
        if (b.comando && !comandosTemLinha(linhas, QString::fromLatin1(b.comando)))
            faltas << QStringLiteral("toolbar button %1 runs %2, which has no row").arg(QString::fromLatin1(b.chave), QString::fromLatin1(b.comando));
    return faltas;
}

// The rights a rights expression names, without the mark of a yes-or-no right.
QStringList comandosDireitos(const char *expressao)
{
    QStringList direitos;
    if (!expressao)
        return direitos;
    for (QString d : QString::fromLatin1(expressao).split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts)) {
        if (d.startsWith(QLatin1Char('?')))
            d.remove(0, 1);
        direitos << d;
    }
    return direitos;
}

} // namespace

// The program as a newcomer starts it, every window of every area registered.
class ComandosMenu : public FixturePrincipal
{
protected:
    void SetUp() override
    {
        FixturePrincipal::SetUp();
        registerProgramWindows();
        arranca();
    }
};

TEST_F(ComandosMenu, EveryRowReachesItsWindowOrHandlerAndEveryItemHasItsRow)
{
    EXPECT_EQ(comandosFaltas(ModeloMenus::ItensMenu(), *principal->Menus, *principal->menuBar()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(ComandosMenu, TheWalkFindsARowWhoseWindowIsMissingAndAnItemWithoutARow)
{
    std::vector<ItemMenu> linhas(ModeloMenus::ItensMenu().begin(), ModeloMenus::ItensMenu().end());
    linhas.push_back({.nome = "mnuSemJanela", .pai = "mnuHelp", .legenda = "Sem janela", .janela = "frmQueNaoExiste"});
    linhas.push_back({.nome = "mnuSemComando", .pai = "mnuHelp", .legenda = "Sem comando"});
    linhas.push_back({.nome = "mnuDuasVezes", .pai = "mnuHelp", .legenda = "Duas vezes", .janela = "frmResumo",
                      .abertura = ModeloMenus::Abre(AberturaJanelas::Instancia::Partilhada),
                      .comando = &frmMain::mnuArtigos_Click});
    QMenu *ajuda = principal->Menus->menu(QStringLiteral("mnuHelp"));
    ASSERT_TRUE(ajuda);
    ajuda->addAction(QStringLiteral("Sem linha"))->setObjectName(QStringLiteral("mnuSemLinha"));

    EXPECT_EQ(comandosFaltas(linhas, *principal->Menus, *principal->menuBar()).join(QLatin1Char('\n')).toStdString(),
              "row mnuSemJanela opens frmQueNaoExiste, which no area registers\n"
              "row mnuSemComando has neither a window nor a handler\n"
              "row mnuDuasVezes opens its window by the row and names a handler too\n"
              "menu item \"mnuSemLinha\" (Sem linha) has no row");
}

// The rights of the rights window that no menu row names: the windows and the main window's OKR
// button check them themselves, each where it says.
constexpr const char *comandosDireitosDasJanelas[] = {
    "Orcamentos-responsaveis",            // the tenders' register and the memorandum's pictures
    "Obras-verobrasconcluidas",           // the works register and the site objectives
    "Obras-autorizarfornecimentos",       // the cost sheet's supplies
    "Obras-alterarconclusaofornecimento", // the cost sheet's supply folders
    "Obras-saldos",                       // the monthly results
    "Eliminaracoes",                      // the actions' register
    "Obras-verrelatorio",                 // the cost sheet and the works' reports
    "VerOKR",                             // the OKR button
    "AbrirOKR",                           // the OKR panel at start-up
};

// The rights window lists exactly the rights the rows' guards and openings name, and those the
// windows check themselves.
TEST_F(ComandosMenu, TheRightsWindowListsExactlyTheRowsRightsAndTheWindowsOwn)
{
    QStringList esperados;
    for (const ItemMenu &l : ModeloMenus::ItensMenu())
        for (const QString &d : comandosDireitos(l.direitos) + comandosDireitos(l.abertoPor))
            if (!esperados.contains(d, Qt::CaseInsensitive))
                esperados << d;
    for (const char *d : comandosDireitosDasJanelas)
        esperados << QString::fromLatin1(d);
    const QStringList janela = frmAutorizacoes::ChavesDireitos();
    QStringList semCaixa, semLinha;
    for (const QString &d : esperados)
        if (!janela.contains(d, Qt::CaseInsensitive))
            semCaixa << d;
    for (const QString &d : janela)
        if (!esperados.contains(d, Qt::CaseInsensitive))
            semLinha << d;
    EXPECT_EQ(semCaixa.join(QLatin1Char(' ')).toStdString(), "") << "rights no box of the rights window grants";
    EXPECT_EQ(semLinha.join(QLatin1Char(' ')).toStdString(), "") << "boxes of the rights window no row names nor the list above";
}
