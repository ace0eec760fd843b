#include "purchasing/orders/ComumEncomenda.h"

#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "purchasing/orders/NotaEncomenda.h"

#include <QHBoxLayout>
#include <QPointer>

namespace ComumEncomenda {

bool RecusaOrcamentoBloqueado()
{
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextoBloqueado), 48);
    return true;
}

bool JanelaModal(const QString &nome, const std::function<void(ChildWindow &)> &prepara)
{
    QPointer<ChildWindow> janela = WindowRegistry::isRegistered(nome) ? WindowRegistry::create(nome) : nullptr;
    if (!janela)
        return false;
    if (prepara)
        prepara(*janela);
    ui::dialogHost().runModal(*janela);
    if (janela) {
        janela->close();
        janela->deleteLater();
    }
    return true;
}

QHBoxLayout *Botoes(std::initializer_list<QWidget *> botoes)
{
    auto *linha = new QHBoxLayout;
    linha->addStretch();
    for (QWidget *b : botoes)
        linha->addWidget(b);
    return linha;
}

bool TipoEscolhido(qint64 mapa)
{
    if (NotaEncomenda::TipoDefinido(DbOrcamento, mapa))
        return true;
    JanelaModal(QStringLiteral("frmNotaEncomenda3"), [mapa](ChildWindow &j) { j.setProperty("MapaCompID", qlonglong(mapa)); });
    return NotaEncomenda::TipoDefinido(DbOrcamento, mapa);
}

} // namespace ComumEncomenda
