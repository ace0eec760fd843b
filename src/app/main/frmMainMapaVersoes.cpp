#include "app/main/frmMain.h"

#include "app/files/MapaVersoes.h"
#include "app/main/AberturaJanelas.h"
#include "app/main/GuardasComandos.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>

#include <exception>

namespace {

// The rows of the unit-price list window's grid (column 0 the Id, column 1 the order), in grid
// order; none without a grid.
std::vector<MapaVersoes::LinhaLista> mapaVersoesLinhasDaLista(const QObject &lista)
{
    std::vector<MapaVersoes::LinhaLista> linhas;
    const auto *grelha = lista.findChild<const ui::FlexGrid *>(QStringLiteral("MSFG"));
    if (!grelha)
        return linhas;
    for (int r = 1; r < grelha->Rows(); ++r)
        linhas.push_back({grelha->TextMatrix(r, 0), grelha->TextMatrix(r, 1)});
    return linhas;
}

} // namespace

void frmMain::mnumapaversoes_Click()
{
    if (!DbOrcamento.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5127), MsgBoxCentrada::Aviso);
        return;
    }
    if (!GuardasComandos::CumpreDireitos(QStringLiteral("Obras-acesso|Orcamentos-acesso")))
        return;
    if (!WindowRegistry::isRegistered(QStringLiteral("frmMapaVersoes"))) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
        return;
    }
    if (OrcamentoBloqueado || DbOrcamento.isReadOnly()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Aviso);
        return;
    }
    qint64 mapa = 0;
    try {
        const ChildWindow *lista = WindowRegistry::find(QStringLiteral("frmArtigos"));
        const std::vector<MapaVersoes::Artigo> artigos =
            lista ? MapaVersoes::ArtigosDasLinhas(mapaVersoesLinhasDaLista(*lista)) : MapaVersoes::ArtigosDoOrcamento(DbOrcamento);
        mapa = MapaVersoes::Actualiza(DbOrcamento, artigos);
    } catch (const std::exception &erro) {
        qWarning() << "The versions map could not be brought up to date:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5141), MsgBoxCentrada::Aviso);
        return;
    }
    // The stored name has no accent; the window shows it with one, in the user's language.
    AberturaJanelas::Abre(QStringLiteral("frmMapaVersoes"), AberturaJanelas::Instancia::Nova, [mapa](ChildWindow &j) {
        j.setProperty("MapaComparativoID", mapa);
        j.setProperty("EsteMapa", Linguagens2::Traduz(16768));
        j.setProperty("estemapaID", mapa);
        j.setProperty("MapaConcluido", false);
    });
}
