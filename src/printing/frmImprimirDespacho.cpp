#include "printing/frmImprimir.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/fs/StoredPath.h"
#include "platform/print/FileTarget.h"
#include "platform/print/PreviewSurface.h"
#include "platform/print/PrintTargets.h"
#include "platform/ui/DialogHost.h"
#include "printing/PapeisImpressao.h"
#include "printing/TextosImpressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {


// The hourglass while a printout is made, whichever way the call ends.
class despachoAmpulheta
{
public:
    despachoAmpulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~despachoAmpulheta() { QGuiApplication::restoreOverrideCursor(); }
    despachoAmpulheta(const despachoAmpulheta &) = delete;
    despachoAmpulheta &operator=(const despachoAmpulheta &) = delete;
};

void despachoAvisa(int texto, const QString &detalhe = {})
{
    QString mensagem = Linguagens2::Traduz(texto);
    if (!detalhe.isEmpty())
        mensagem += QLatin1Char('\n') + detalhe;
    MsgBoxCentrada::MostraMensagem(mensagem, MsgBoxCentrada::Aviso);
}

} // namespace

void frmImprimir::Imprimir()
{
    despachoAmpulheta ampulheta;
    const RegistoRelatorios::Variante *variante = VarianteEscolhida();
    if (!variante || !variante->relatorio) {
        despachoAvisa(TextosImpressao::NadaImpresso);
        return;
    }
    if (m_comOrigem && !m_origem) {
        despachoAvisa(TextosImpressao::OrigemFechada);
        return;
    }
    // Asked at every printout: the budget may have closed, or the mode been left, since the
    // dialog was laid out.
    if (!RegistoRelatorios::VerificaGuarda(m_chave))
        return;
    MargemTopoImpressao = VScroll1->value();
    Despacha(*variante);
}

std::array<QString, 15> frmImprimir::TextosCabecalho() const
{
    using Linguagens2::Traduz;
    std::array<QString, 15> textos;
    textos[0] = TXTC[0]->text();
    textos[1] = TXTC[1]->text();
    textos[2] = Traduz(3025) + TXTC[2]->text();
    textos[3] = Traduz(3026) + TXTC[3]->text();
    textos[4] = Traduz(3027) + TXTC[4]->text();
    textos[5] = QStringLiteral("Ref: ") + TXTC[5]->text();
    textos[6] = Traduz(4084) + TXTC[6]->text();
    textos[14] = TXTC[14]->text();
    return textos;
}

std::unique_ptr<print::PrintSurface> frmImprimir::PreparaSuperficie(const RegistoRelatorios::Variante &)
{
    const int papel = Combo1->currentIndex();
    const long orientacao = Option13->isChecked() ? print::Portrait : print::Landscape;
    if (!Check4->isChecked()) {
        // The paper and orientation go on this job only; no printer's defaults change.
        std::unique_ptr<print::PrintSurface> previsao = print::createTarget(print::TargetPreview);
        if (auto *pagina = dynamic_cast<print::PreviewSurface *>(previsao.get()))
            pagina->setPaper(PapeisImpressao::Tamanho(papel));
        previsao->PageOrientation(orientacao);
        return previsao;
    }

    if (!print::hasTarget(print::TargetPdf)) {
        despachoAvisa(Linguagens2::TextoNaoDisponivel);
        return nullptr;
    }
    const QString pasta = CaminhoOrcamento.isEmpty() ? QString()
                                                     : QFileInfo(fs::localPath(CaminhoOrcamento)).absolutePath();
    const std::optional<QString> escolhido = ui::dialogHost().saveFile(
        Linguagens2::Traduz(TextosImpressao::TituloPdf), pasta, Linguagens2::Traduz(TextosImpressao::FiltroPdf) + QStringLiteral(" (*.pdf)"));
    if (!escolhido || escolhido->isEmpty())
        return nullptr;
    QString caminho = *escolhido;
    if (!caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        caminho += QStringLiteral(".pdf");
    if (QFileInfo::exists(caminho)
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::FicheiroExiste), MsgBoxCentrada::PerguntaSimNao) != MsgBoxCentrada::Sim)
        return nullptr;

    std::unique_ptr<print::PrintSurface> alvo = print::createTarget(print::TargetPdf);
    print::FileTarget *ficheiro = print::fileTarget(alvo.get());
    if (!ficheiro) {
        despachoAvisa(Linguagens2::TextoNaoDisponivel);
        return nullptr;
    }
    if (!ficheiro->beginFile(caminho, PapeisImpressao::Tamanho(papel), orientacao)) {
        // The target's own words name the file and why, once.
        const QString erro = ficheiro->fileError();
        if (erro.isEmpty())
            despachoAvisa(TextosImpressao::PdfNaoCriado, caminho);
        else
            MsgBoxCentrada::MostraMensagem(erro, MsgBoxCentrada::Aviso);
        return nullptr;
    }
    return alvo;
}

void frmImprimir::Despacha(const RegistoRelatorios::Variante &variante)
{
    std::unique_ptr<print::PrintSurface> superficie = PreparaSuperficie(variante);
    if (!superficie)
        return;
    m_superficie.reset();

    RegistoRelatorios::ContextoImpressao contexto;
    contexto.dialogo = this;
    contexto.origem = m_origem;
    contexto.superficie = superficie.get();
    contexto.cabecalho = TextosCabecalho();
    // A report may change the size for its own printout; the setting stays.
    contexto.tamanhoLetra = TamanhoLetraImpressao;

    print::FileTarget *ficheiro = print::fileTarget(superficie.get());
    QString falha;
    try {
        variante.relatorio(contexto);
    } catch (const std::exception &erro) {
        qWarning() << "frmImprimir: the report stopped:" << erro.what();
        falha = Linguagens2::CausaTraduzida(erro);
        if (falha.isEmpty())
            falha = QStringLiteral("?");
    } catch (...) {
        falha = QStringLiteral("?");
    }
    // Only a report that presented its document has written the file; anything else leaves no
    // new file and an earlier one as it was.
    if (ficheiro && !ficheiro->fileWritten())
        ficheiro->abortFile();
    m_superficie = std::move(superficie);
    if (!falha.isEmpty())
        despachoAvisa(TextosImpressao::RelatorioFalhou, falha);
}
