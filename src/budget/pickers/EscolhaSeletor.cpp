/*
 * Runs a picker to its end, turns its parallel property lists into items, and finds for an item
 * the ID to use in the budget. Abre decides once, from the base the picker closed on, whose IDs
 * they are; the caller passes that flag to IdNoOrcamento, which copies only when it is set. Errors
 * of the copy go up to the caller, which can show them with MostraFalhaCopia.
 */
#include "budget/pickers/EscolhaSeletor.h"

#include "budget/composition/ComposicaoGrelha.h"
#include "budget/pricedb/CopiaBaseDados.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"

#include <memory>

namespace EscolhaSeletor {

namespace {

constexpr int kTextoCicloBaseDados = 5252;

} // namespace

Escolha Abre(const QString &picker, const QVariantMap &membros)
{
    Escolha escolha;
    if (!WindowRegistry::isRegistered(picker))
        return escolha;
    std::unique_ptr<ChildWindow> janela(WindowRegistry::create(picker));
    if (!janela)
        return escolha;
    // The marks are read after the window has closed, and the unique_ptr deletes it on return;
    // deletion on close would break both.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    for (auto it = membros.cbegin(); it != membros.cend(); ++it)
        janela->setProperty(it.key().toUtf8().constData(), it.value());
    ui::dialogHost().runModal(*janela);

    const QVariantList ids = janela->property("registos").toList();
    const QVariantList tipos = janela->property("TipoSeleccionado").toList();
    const QVariantList grupos = janela->property("GrupoSeleccionado").toList();
    const QVariantList nomes = janela->property("NomeSeleccionado").toList();
    const QVariantList unidades = janela->property("UnidadeSeleccionada").toList();
    const QVariantList precos = janela->property("PrecoSeleccionado").toList();
    const QVariantList datas = janela->property("DataSeleccionada").toList();
    // The ID list sets the number of items. A companion list that is shorter, or a property the
    // picker lacks, gives 0 or an empty text instead of a read past its end.
    auto em = [](const QVariantList &l, int k) { return k < l.size() ? l[k] : QVariant(); };
    for (int k = 0; k < ids.size(); ++k)
        escolha.itens.push_back({ids[k].toLongLong(), em(tipos, k).toInt(), em(grupos, k).toLongLong(), em(nomes, k).toString(),
                                 em(unidades, k).toString(), em(datas, k).toString(), em(precos, k).toDouble()});
    const QString base = janela->property("NomeBase").toString();
    // When both paths are the same file the IDs are already the budget's, so the last test keeps
    // them from being copied.
    escolha.daBaseDados = !CaminhoBaseDados.isEmpty() && base == CaminhoBaseDados && base != CaminhoOrcamento;
    return escolha;
}

qint64 IdNoOrcamento(const Item &item, bool actividade, bool daBaseDados, TabelasOrcamento::Conjunto conjunto)
{
    if (!daBaseDados)
        return item.id;
    const CopiaBaseDados::Destino destino{DbOrcamento, conjunto};
    // An activity is copied from its ID in the price database; a resource goes by the values read
    // from the picker, without its ID.
    if (actividade)
        return CopiaBaseDados::CopiaActividadeDaBaseDados(destino, DbBaseDados, item.id, item.grupo, item.nome, item.unidade);
    return CopiaBaseDados::CopiaRecursoDaBaseDados(destino, DbBaseDados, item.tipo, item.grupo, item.nome, item.unidade,
                                                   item.preco, item.data);
}

void MostraFalhaCopia(const char *janela, const std::exception &erro)
{
    // The loop is told apart first, because its message names the activity; other errors get the
    // general write failure.
    if (const auto *ciclo = dynamic_cast<const CopiaBaseDados::CicloNaBaseDados *>(&erro)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoCicloBaseDados).arg(ciclo->nome), MsgBoxCentrada::Aviso);
        return;
    }
    ComposicaoGrelha::MostraFalhaEscrita(janela, erro);
}

} // namespace EscolhaSeletor
