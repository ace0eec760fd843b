#include "app/main/ComandosExcel.h"

#include "budget/ExportacaoExcel.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/DialogHost.h"
#include "storage/ImportacaoExcel.h"

#include <QFileInfo>

namespace ComandosExcel {

void ImportarArtigos(const std::function<void()> &fecharJanelas)
{
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506));
        return;
    }
    if (CaminhoBaseDados.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1003), int(ui::MsgIcon::Exclamation));
        return;
    }
    const std::optional<QString> caminho = ui::dialogHost().openFile(
        Linguagens2::Traduz(5356), QFileInfo(CaminhoOrcamento).absolutePath(), Linguagens2::Traduz(5357));
    if (!caminho)
        return;
    if (BasesDeDados::ImportarArtigosExcel(*caminho, false, 0) && fecharJanelas)
        fecharJanelas();
}

void ExportarRecursos()
{
    ExportacaoExcel::ExportarRecursosExcel();
}

} // namespace ComandosExcel
