#include "printing/frmImprimir.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "platform/db/DbError.h"
#include "platform/fs/StoredPath.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/Twips.h"
#include "storage/PropriedadesOrcamento.h"
#include "printing/TextosImpressao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>

#include <cmath>

namespace {


// The measurement report's header comes from the measurement file, every other from the budget.
db::Database &cabecalhoBase(const QString &chave)
{
    return chave == QLatin1String("Autos") ? DbAutos : DbOrcamento;
}

bool cabecalhoBloqueado(const db::Database &base)
{
    return base.isReadOnly() || (&base == &DbOrcamento && OrcamentoBloqueado);
}

QString cabecalhoLe(db::Database &base, int linha)
{
    if (!base.isOpen())
        return {};
    try {
        const db::Value valor = PropriedadesOrcamento::Ler(base, linha);
        return valor.isNull() ? QString() : valor.toText();
    } catch (const std::exception &erro) {
        qWarning() << "frmImprimir: property row" << linha << "not read:" << erro.what();
        return {};
    }
}

} // namespace

void frmImprimir::LeCabecalho()
{
    using PropriedadesOrcamento::Linha;
    db::Database &base = cabecalhoBase(m_chave);
    TXTC[0]->setText(NomeEmpresaImpressao);
    TXTC[1]->clear();
    const Linha linhas[4] = {PropriedadesOrcamento::LinhaObra, PropriedadesOrcamento::LinhaLocalObra,
                             PropriedadesOrcamento::LinhaDonoObra, PropriedadesOrcamento::LinhaReferencia};
    for (int i = 0; i < 4; ++i) {
        m_propriedadesLidas[i] = cabecalhoLe(base, linhas[i]);
        TXTC[2 + i]->setText(m_propriedadesLidas[i]);
    }
    if (!TMref.isEmpty())
        TXTC[5]->setText(m_propriedadesLidas[3] + QStringLiteral(" (") + TMref + QLatin1Char(')'));
    TXTC[6]->setText(Linguagens2::FormataData(Relogio::Hoje(), QStringLiteral("dd/MMM/yyyy")));
    TXTC[14]->setText(Linguagens2::Traduz(565) + QLatin1Char(' ')
                      + cabecalhoLe(base, PropriedadesOrcamento::LinhaPrazo));
}

void frmImprimir::GravaCabecalho()
{
    NomeEmpresaImpressao = TXTC[0]->text();
    if (const int posicao = GrupoOption12->checkedId(); posicao >= 0)
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("posicaologo"),
                              QString::number(posicao));

    // The reference field shows the proposal's reference too: the stored one is left alone then.
    const int campos = TMref.isEmpty() ? 4 : 3;
    std::vector<PropriedadesOrcamento::Alteracao> alterados;
    for (int i = 0; i < campos; ++i)
        if (TXTC[2 + i]->text() != m_propriedadesLidas[i])
            alterados.push_back({PropriedadesOrcamento::LinhaObra + i, m_propriedadesLidas[i], TXTC[2 + i]->text()});
    db::Database &base = cabecalhoBase(m_chave);
    if (alterados.empty() || !base.isOpen())
        return;
    if (cabecalhoBloqueado(base)) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::OrcamentoBloqueado), MsgBoxCentrada::Informacao);
        return;
    }
    try {
        // An older file may lack the row: the rows before it are made, empty, so the text lands
        // at its place. A text another user changed since this window read it is not replaced.
        const PropriedadesOrcamento::GravacaoLidas g = PropriedadesOrcamento::GravarLidas(base, alterados);
        if (!g.resultado.saved()) {
            const int i = g.linha - PropriedadesOrcamento::LinhaObra;
            MensagemGravacao::Avisa(g.resultado, {{QStringLiteral("Dados"), MensagemGravacao::RotuloDaCaixa(*TXTC[2 + i]), {}}});
            // The box shows the text as stored now.
            m_propriedadesLidas[i] = g.resultado.stored.toText();
            TXTC[2 + i]->setText(m_propriedadesLidas[i]);
            return;
        }
        for (const PropriedadesOrcamento::Alteracao &a : alterados)
            m_propriedadesLidas[a.linha - PropriedadesOrcamento::LinhaObra] = a.novo;
    } catch (const std::exception &erro) {
        qWarning() << "frmImprimir: the header texts could not be saved:" << erro.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::NaoGravou) + QLatin1Char('\n')
                                           + Linguagens2::CausaTraduzida(erro),
                                       MsgBoxCentrada::Aviso);
    }
}

void frmImprimir::LimitaLetra()
{
    if (!(TamanhoLetraImpressao >= 9.0))
        TamanhoLetraImpressao = 9.0;
    else if (TamanhoLetraImpressao > 11.0)
        TamanhoLetraImpressao = 11.0;
    if (NomeFonteImpressao.isEmpty() || NomeFonteImpressao == QLatin1String("0"))
        NomeFonteImpressao = QStringLiteral("Arial");
}

void frmImprimir::MostraLetra()
{
    Label1->setText(NomeFonteImpressao + (EstiloLetraImpressao == 8 ? Linguagens2::Traduz(3022) : QString()));
    Label2->setText(QLocale().toString(TamanhoLetraImpressao));
}

void frmImprimir::Command1_Click()
{
    const std::optional<QFont> escolhida = ui::dialogHost().font(QFont());
    if (!escolhida)
        return;
    NomeFonteImpressao = escolhida->family();
    TamanhoLetraImpressao = std::min(escolhida->pointSizeF(), 10.0);
    MostraLetra();
}

void frmImprimir::CarregaLogotipo()
{
    QString legenda = Linguagens2::Traduz(3028);
    if (!CaminhoLogotipo.isEmpty()) {
        const QFileInfo ficheiro(fs::localPath(CaminhoLogotipo));
        legenda = ficheiro.isFile() ? ficheiro.fileName() : QString();
    }
    logotipo->setCaption(legenda);
    MostraLogotipo();
    Check1->setChecked(LogotipoVisivel);
    Check1_Click();
    const QString posicao = settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                                                 QStringLiteral("posicaologo"), QStringLiteral("0"));
    GrupoOption12->setExclusive(false);
    for (int i = 0; i < 3; ++i)
        Option12[i]->setChecked(posicao == QString::number(i));
    GrupoOption12->setExclusive(true);
    Slider1->setValue(EscalaImpressao);
}

void frmImprimir::MostraLogotipo()
{
    // Always fitted into the fixed box, so that the printed logo's size does not depend on the
    // logos chosen before it.
    const int largura = ui::twips::toPixelsX(LarguraLogotipoTwips);
    const int altura = ui::twips::toPixelsY(AlturaLogotipoTwips);
    Image1->setFixedSize(largura, altura);
    Image1->clear();
    if (CaminhoLogotipo.isEmpty())
        return;
    QImageReader leitor(fs::localPath(CaminhoLogotipo));
    const QImage imagem = leitor.read();
    if (imagem.isNull() || imagem.width() <= 0 || imagem.height() <= 0)
        return;
    const double rw = double(largura) / imagem.width();
    const double rh = double(altura) / imagem.height();
    if (rw > rh)
        Image1->setFixedWidth(std::max(1, int(std::lround(imagem.width() * rh))));
    else
        Image1->setFixedHeight(std::max(1, int(std::lround(imagem.height() * rw))));
    Image1->setPixmap(QPixmap::fromImage(imagem));
}

void frmImprimir::logotipo_Click()
{
    const QString filtro = Linguagens2::Traduz(3024)
        + QStringLiteral(" (*.bmp *.jpg *.jpeg *.png *.wmf *.emf *.gif)");
    const std::optional<QString> escolhido = ui::dialogHost().openFile(
        Linguagens2::Traduz(3023), QFileInfo(fs::localPath(CaminhoLogotipo)).absolutePath(), filtro);
    if (!escolhido || escolhido->isEmpty())
        return;
    CaminhoLogotipo = *escolhido;
    MostraLogotipo();
    logotipo->setCaption(QFileInfo(*escolhido).fileName());
    if (Image1->pixmap().isNull())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008), MsgBoxCentrada::Aviso);
}

void frmImprimir::Check1_Click()
{
    LogotipoVisivel = Check1->isChecked();
    TXTC[0]->setEnabled(!LogotipoVisivel);
    QPalette cores = TXTC[0]->palette();
    cores.setColor(QPalette::Base, LogotipoVisivel ? QColor(220, 220, 220) : QColor(Qt::white));
    TXTC[0]->setPalette(cores);
}
