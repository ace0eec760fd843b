/*
 * Builds a right-click menu from fixed tables, shows it and answers with the keyword of the item
 * chosen. ConstroiMenu finds the table that lists the context and adds its items, hiding those the
 * context does not offer; MostraPoPup then hides or greys more of them at the caller's wish and
 * hands the menu to Executa. Executa either opens the menu for real or passes it to an installed
 * executor, which is state shared by the whole program. Each menu lives for one showing only, so
 * the answer is the keyword and not the action.
 */
#include "common/grid/PopUp.h"

#include "common/Linguagens2.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <vector>

namespace PopUp {

namespace {

// One item: a text-table entry (0 for a separator), a fixed suffix, the keyword, and for each
// context of its table whether the item shows ('-') or is hidden ('H').
struct PopUpItem
{
    // An entry number of 0 is what makes the item a separator; its other texts are then not used,
    // but its flags still are.
    int texto;
    const char *sufixo;
    const char *palavra;
    const char *oculto;
};

// Contexts that share one list of items. Every item's flag string needs one character per context,
// in the same order, because ConstroiMenu indexes it with the context's position and does not
// check its length.
struct PopUpTabela
{
    std::vector<const char *> contextos;
    std::vector<PopUpItem> itens;
};

const std::vector<PopUpTabela> &popUpTabelas()
{
    // Built at the first call and kept until the program ends. A context name should stand in one
    // table only, since the search stops at the first table that has it.
    static const std::vector<PopUpTabela> tabelas = {
        {{"Artigos_Autos"},
         {{4078, "", "editar", "-"},
          {598, "", "medicoes", "-"},
          {301, "", "editartexto", "-"},
          {0, "", "", "-"},
          {303, "", "inserir", "-"},
          {304, "", "remover", "-"},
          {0, "", "", "-"},
          {310, " (Ctrl+Q/W)", "mnuia", "-"},
          {314, " (Ctrl+A/S)", "mnuir", "-"},
          {4155, " (Ctrl+E)", "mnuatmo", "-"},
          {4156, " (Ctrl+D)", "mnusub", "-"},
          {0, "", "", "-"},
          {305, "", "aumentanivel", "-"},
          {306, "", "diminuinivel", "-"},
          {0, "", "", "-"},
          {307, "", "copiar", "-"},
          {308, "", "colar", "-"},
          {5984, "", "EditarActvProject", "-"}}},
        {{"Artigos_Autos_N"},
         {{317, "", "Nverrecursos", "-"}, {599, "", "Neliminar", "-"}, {600, "", "Nunirtexto", "-"}}},
        {{"TXT"},
         {{307, "", "copiar", "-"}, {308, "", "colar", "-"}, {0, "", "", "-"}, {4062, "", "procurarnogoogle", "-"}}},
        {{"Resumo"}, {{4074, "", "irparaartigo", "-"}}},
        {{"Atividades"},
         {{4078, "", "editar", "-"},
          {301, "", "editartexto", "-"},
          {0, "", "", "-"},
          {4070, "", "utilizacao", "-"},
          {4154, "", "copiarparabasededados", "-"},
          {0, "", "", "-"},
          {310, "", "inserir", "-"},
          {311, "", "eliminar", "-"},
          {0, "", "", "-"},
          {307, "", "copiar", "-"},
          {308, "", "colar", "-"}}},
        // Recursos, Recursos-Inserir, Recursos-BD, Grupos, CurvaABC
        {{"Recursos", "Recursos-Inserir", "Recursos-BD", "Grupos", "CurvaABC"},
         {{301, "", "editar", "-----"},
          {0, "", "", "-----"},
          {4072, "", "utilizacao", "---H-"},
          {4154, "", "copiarparabasededados", "-HHHH"},
          {0, "", "", "----H"},
          {318, "", "inserir", "----H"},
          {315, "", "eliminar", "----H"},
          {0, "", "", "----H"},
          {307, "", "copiar", "-H--H"},
          {308, "", "colar", "-H--H"}}},
        // ActvRec_Ac, ActvRec_Rec
        {{"ActvRec_Ac", "ActvRec_Rec"},
         {{312, "", "editar", "-H"},
          {301, "", "editartexto", "--"},
          {313, "", "explodir", "-H"},
          {0, "", "", "--"},
          {310, " (Ctrl+Q/W)", "inseriratividade", "--"},
          {314, " (Ctrl+A/S)", "inserirrecurso", "--"},
          {4155, " (Ctrl+E)", "inserirmatmo", "--"},
          {4156, " (Ctrl+D)", "inserirsub", "--"},
          {0, "", "", "--"},
          {4070, "", "utilizacaoatividade", "-H"},
          {4072, "", "utilizacaorecurso", "H-"},
          {4154, "", "copiarparabasededados", "--"},
          {0, "", "", "--"},
          {315, "", "eliminar", "--"},
          {0, "", "", "--"},
          {4109, "", "transformarematividade", "--"},
          {0, "", "", "--"},
          {4110, "", "duplicaratividade", "-H"},
          {316, "", "duplicarrecurso", "H-"}}},
        {{"PDiretos"},
         {{301, "", "editar", "-"},
          {0, "", "", "-"},
          {4075, "", "aplicardesconto", "-"},
          {0, "", "", "-"},
          {318, "", "inserir", "-"},
          {315, "", "eliminar", "-"},
          {0, "", "", "-"},
          {307, "", "copiar", "-"},
          {308, "", "colar", "-"}}},
        {{"RepoePasta"}, {{601, "", "repoepasta", "-"}}},
        {{"MapaComparativo"},
         {{602, "", "novaLA", "-"},
          {0, "", "", "-"},
          {603, "", "inserirLA", "-"},
          {392, "", "eliminarLA", "-"},
          {0, "", "", "-"},
          {307, "", "copiar", "-"},
          {308, "", "colar", "-"}}},
    };
    return tabelas;
}

// Holds the one executor of the program, empty until DefineExecutorMenu sets it. It returns a
// reference so that the same function serves for reading and for replacing it.
ExecutorMenu &popUpExecutor()
{
    static ExecutorMenu executor;
    return executor;
}

} // namespace

bool ConstroiMenu(const QString &menu_nome, QMenu &menu)
{
    // Separators next to hidden items stay, as the tables place them.
    menu.setSeparatorsCollapsible(false);
    for (const PopUpTabela &tabela : popUpTabelas()) {
        // The position of the context in its table, which later picks the flag character; -1 means
        // that this table does not have it.
        int contexto = -1;
        for (std::size_t i = 0; i < tabela.contextos.size(); ++i) {
            if (menu_nome == QLatin1String(tabela.contextos[i]))
                contexto = int(i);
        }
        if (contexto < 0)
            continue;
        // Separators and hidden items are counted too, so an item keeps its number in every
        // context of the table. In the "Recursos" table "editar" is smenu1, the separator smenu2
        // and "utilizacao" smenu3, even for "Grupos", where that last one is hidden.
        int numero = 0;
        for (const PopUpItem &item : tabela.itens) {
            ++numero;
            QAction *accao = nullptr;
            if (item.texto == 0) {
                accao = menu.addSeparator();
            } else {
                QString legenda = Linguagens2::Traduz(item.texto) + QLatin1String(item.sufixo);
                // Qt takes a single & in a caption as the mark of a shortcut letter; doubled, it
                // is shown as a plain &.
                legenda.replace(QLatin1Char('&'), QStringLiteral("&&"));
                accao = menu.addAction(legenda);
                accao->setData(QLatin1String(item.palavra));
            }
            accao->setObjectName(QStringLiteral("smenu") + QString::number(numero));
            // For "Recursos-BD", position 2, the flags "---H-" give '-' and show "utilizacao",
            // while "-HHHH" give 'H' and hide "copiarparabasededados".
            accao->setVisible(item.oculto[contexto] != 'H');
        }
        return true;
    }
    return false;
}

QString MostraPoPup(const QString &menu_nome, const QStringList &ocultas)
{
    // The empty braces make an empty function, so the greying step is skipped.
    return MostraPoPup(menu_nome, {}, ocultas);
}

QString MostraPoPup(const QString &menu_nome, const std::function<bool(const QString &palavra)> &disponivel,
                    const QStringList &ocultas)
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("menu"));
    if (!ConstroiMenu(menu_nome, menu))
        return {};
    // This only ever hides: an item the context already left out does not come back, and a keyword
    // that is not in the menu has no effect.
    for (QAction *accao : menu.actions())
        if (!accao->isSeparator() && ocultas.contains(accao->data().toString()))
            accao->setVisible(false);
    // The caller is asked about every item that is not a separator, hidden ones included, so its
    // function must cope with any keyword of the table.
    if (disponivel) {
        // QMenu shows no tooltips on its items unless told to, and the reason for a greyed item is
        // given in one.
        menu.setToolTipsVisible(true);
        for (QAction *accao : menu.actions()) {
            if (accao->isSeparator() || disponivel(accao->data().toString()))
                continue;
            accao->setEnabled(false);
            accao->setToolTip(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel));
        }
    }
    QAction *escolha = Executa(menu);
    // An installed executor can hand back any action, even a separator or a greyed item; both
    // count as nothing chosen, as does a dismissed menu.
    if (!escolha || escolha->isSeparator() || !escolha->isEnabled())
        return {};
    return escolha->data().toString();
}

QAction *Executa(QMenu &menu)
{
    return Executa(menu, QPoint());
}

QAction *Executa(QMenu &menu, const QPoint &lugar)
{
    const ExecutorMenu &executor = popUpExecutor();
    // An executor gets the menu alone and lugar is not passed on. QPoint is null at (0, 0), so the
    // very corner of the screen also means the pointer's position.
    return executor ? executor(menu) : menu.exec(lugar.isNull() ? QCursor::pos() : lugar);
}

void DefineExecutorMenu(ExecutorMenu executor)
{
    popUpExecutor() = std::move(executor);
}

} // namespace PopUp
