#include "help/Instrucoes.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBar>

#include <array>

namespace Instrucoes {

namespace {

constexpr std::array<const char *, 29> instrucoesBarra{
    "Cria um novo ficheiro de orçamento.",
    "Abre um ficheiro de orçamento existente.",
    "Fecha o ficheiro de orçamento.",
    "Imprimir.",
    "Cortar.",
    "Copiar.",
    "Colar.",
    "Anular.",
    "Desfazer.",
    "Procura o texto.",
    "Procura o texto no Google.",
    "Atualiza a tabela ativa. Efetue a atualização sempre que a alteração de registos possa ter alterado dados do orçamento e os pretende visualizar de imediato.",
    "Edita o preço composto do artigo selecionado.",
    "Efetua a verificação ortográfica da vista ativa.",
    "Diminui o nível de capítulo do artigo selecionado. Pode selecionar vários artigos para efetuar esta operação em simultâneo.",
    "Aumenta o nível de capítulo do artigo selecionado. Pode selecionar vários artigos para efetuar esta operação em simultâneo.",
    "Mostra a vista normal da Lista de Preços Unitários. Utilize esta vista ao compôr preços.",
    "Mostra a Lista de Preços Unitários com os preços dos artigos descriminados e visíveis.",
    "Mostra a vista de margens da Lista de Preços Unitários. Utilize esta vista sempre que pretenda colocar margens nos artigos usando este método. Pode também introduzir margens pelos comandos de menu, por margens diferenciadas ou por margens por capítulos.",
    "Mostra a vista de preços diretos. Utilize esta vista sempre que pretenda introduzir preços diretos. Os preços diretos podem também ser introduzidos a partir dos mapas compaativos.",
    "",
    "Mostra a vista expandida, com organização vertical. Fica visível em simultâneo a lista de preços unitários, a composição de preço do artigo selecionado, os recursos e atividades do orçamento ou base de dados, permitindo a composição de preços por interação direta entre essas tabelas.",
    "Mostra a vista expandida, com organização horizontal. Fica visível em simultâneo a lista de preços unitários, a composição de preço do artigo selecionado, os recursos e atividades do orçamento ou base de dados, permitindo a composição de preços por interação direta entre essas tabelas.",
    "",
    "Procura o próximo artigo sem preço. Nos autos de medição, procura o próximo artigo cuja faturação não esta completa.",
    "",
    "Abre a pasta de ficheiros do Windows onde se encontra localizado o ficheiro deste orçamento.",
    "Permite gravar o link dos ficheiros favoritos que o utilizador pretenda associar a este orçamento. Utilize para rapidamente abrir projetos, peças escritas, etc. enquanto está a desenvolver o orçamento.",
    "Altera as cores de fundo do programa.",
};

// Picture n of the main toolbar: the icon of its n-th keyed button, as the toolbar took them.
QPixmap instrucoesImagemBarra(int n)
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        if (janela->objectName() != QLatin1String("frmMain"))
            continue;
        const auto *barra = janela->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
        if (!barra)
            return {};
        int posicao = 0;
        for (QAction *accao : barra->actions()) {
            if (accao->isSeparator() || accao->objectName().isEmpty())
                continue;
            if (++posicao == n)
                return accao->icon().pixmap(24, 24);
        }
    }
    return {};
}

} // namespace

void CarregaInstrucoes(const QString &chave, ui::FlexGrid &grelha, QLabel &etiqueta)
{
    if (chave != QLatin1String("tbToolBar"))
        return;
    namespace tw = ui::twips;
    grelha.setFixedRows(0);
    grelha.setFixedCols(0);
    grelha.setCols(2);
    grelha.setRows(int(instrucoesBarra.size()));
    grelha.setColWidth(0, 700);
    const int largura = std::max(0, tw::width(grelha) - 200 - 700);
    grelha.setColWidth(1, largura);
    etiqueta.setFixedWidth(std::max(1, tw::toPixelsX(largura)));
    for (int r = 0; r < int(instrucoesBarra.size()); ++r) {
        grelha.setTextMatrix(r, 1, QString::fromUtf8(instrucoesBarra[std::size_t(r)]));
        if (r != 20 && r != 23 && r != 25) {
            grelha.setRow(r);
            grelha.setCol(0);
            grelha.setCellAlignment(ui::FlexGrid::flexAlignCenterCenter);
            grelha.setCellPicture(instrucoesImagemBarra(r + 1));
        }
    }
    for (int r = 0; r < grelha.Rows(); ++r) {
        etiqueta.setText(QStringLiteral("    ") + grelha.TextMatrix(r, 1));
        etiqueta.setFixedHeight(std::max(1, etiqueta.heightForWidth(etiqueta.width())));
        grelha.setRowHeight(r, std::max(700, tw::height(etiqueta) + 100));
    }
    // The list opens at its first button.
    grelha.setRow(0);
    grelha.setCol(1);
    grelha.setTopRow(0);
}

} // namespace Instrucoes
