/*
 * The import and the list update share one opening: two guards, then a file dialog, with no path
 * meaning that the command ends quietly. The chosen path goes to the importer or to the list
 * window, and the caller's callback runs last so that the windows can be rebuilt. The export only
 * forwards to its own module.
 */
#include "app/main/ComandosExcel.h"

#include "budget/exchange/ExportacaoExcel.h"
#include "common/ChildWindow.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "platform/ui/DialogHost.h"
#include "storage/ImportacaoExcel.h"

#include <QFileInfo>

#include <optional>

namespace ComandosExcel {

namespace {

// The guards both workbook commands share, then the workbook the user picks.
std::optional<QString> comandosPedeLivro(int titulo)
{
    // Each guard shows its own message and returns no path, so the callers need a single test for
    // every way of stopping.
    if (OrcamentoBloqueado) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506));
        return std::nullopt;
    }
    if (CaminhoBaseDados.isEmpty()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1003), MsgBoxCentrada::Aviso);
        return std::nullopt;
    }
    return ui::dialogHost().openFile(Linguagens2::Traduz(titulo), QFileInfo(CaminhoOrcamento).absolutePath(),
                                     Linguagens2::Traduz(5357));
}

// The sheet the import found, confirmed before anything is added.
bool comandosConfirmaFolha(const QString &folha)
{
    return MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1043) + folha, MsgBoxCentrada::OkCancelar) == MsgBoxCentrada::RespostaOk;
}

} // namespace

void ImportarArtigos(const std::function<void()> &fecharJanelas)
{
    const std::optional<QString> caminho = comandosPedeLivro(5356);
    if (!caminho)
        return;
    // The confirmation is handed over as a callback because the sheet's name is known only once
    // the importer has looked into the workbook.
    const BasesDeDados::ResultadoImportacao r = BasesDeDados::ImportarArtigosExcel(*caminho, false, 0, comandosConfirmaFolha);
    if (!r.mensagem.texto.isEmpty())
        MsgBoxCentrada::Mostra(r.mensagem);
    // The windows stay open when nothing was imported, even if a message was shown.
    if (r.importado && fecharJanelas)
        fecharJanelas();
}

void ActualizarLista(const std::function<void()> &reabrir)
{
    const std::optional<QString> caminho = comandosPedeLivro(325);
    if (!caminho)
        return;
    // An open list window is reused; otherwise one is created to do the work, without being shown
    // here.
    ChildWindow *artigos = WindowRegistry::find(QStringLiteral("frmArtigos"));
    if (!artigos)
        artigos = WindowRegistry::create(QStringLiteral("frmArtigos"));
    if (!artigos)
        return;
    // Called by name through Qt's meta-object system, so the method's name and its QString
    // argument must match the form's invokable method. Within one thread the call is direct and
    // ends before reabrir runs.
    QMetaObject::invokeMethod(artigos, "actualizarlista", Q_ARG(QString, *caminho));
    if (reabrir)
        reabrir();
}

void ExportarRecursos()
{
    ExportacaoExcel::ExportarRecursosExcel();
}

} // namespace ComandosExcel
