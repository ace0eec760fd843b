/*
 * Adapts the clause-template editor to the cost-control database, while the base class keeps the
 * boxes, the switching of kinds and the handling of Ok. Form_Load opens the database, completes
 * and reads the templates and settles m_soLeitura, which GravaModelos tests again before it
 * writes. Each use opens its own connection, so none is held while the user types.
 */
#include "purchasing/orders/frmNotaEncomendaEditar.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kEditarSoLeitura = 6861;

} // namespace

frmNotaEncomendaEditar::frmNotaEncomendaEditar(QWidget *parent)
    : frmNotaEncomendaEditar2(QStringLiteral("frmNotaEncomendaEditar"), parent)
{
    setTag(QString());
    Label3->hide();
    Text3->hide();
    // Row 1 is Text3's: without its stretch the hidden pair claims no share of the height.
    m_caixas->setRowStretch(1, 0);
}

void frmNotaEncomendaEditar::Form_Load()
{
    setWindowTitle(Linguagens2::Traduz(9576));
    const ModelosEncomenda::Modelos omissao = ModelosEncomenda::PorOmissaoControlo(NomeEmpresaActiva);
    // The defaults go in first, so there are texts to show when the database cannot be opened or
    // read.
    m_modelos = omissao;
    std::optional<QString> recusada;
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        m_soLeitura = base.isReadOnly();
        if (!m_soLeitura)
            ModelosEncomenda::Completar(base, EsquemaControloCustos::TabelaActual(QStringLiteral("Layout")), omissao);
        // Read after Completar, so that m_lidos includes whatever it has just added.
        m_lidos = ModelosEncomenda::LerLidos(base, omissao);
        m_modelos = m_lidos.modelos;
    } catch (const std::exception &erro) {
        qWarning() << "The clause templates of the site orders could not be read:" << erro.what();
        // A failed read counts as read-only: otherwise Ok could write the defaults over templates
        // nobody has seen.
        m_soLeitura = true;
        // A server that turned the login away is said as such, not as a file that may only be read.
        recusada = Linguagens2::TextoEntradaRecusada(erro);
    }
    if (m_soLeitura) {
        MsgBoxCentrada::MostraMensagem(recusada.value_or(Linguagens2::Traduz(kEditarSoLeitura)), MsgBoxCentrada::Aviso);
        for (QPlainTextEdit *caixa : {Text1, Text5, Text6, Text7})
            caixa->setReadOnly(true);
        Ok->setEnabled(false);
    }
    MostraModelo();
}

void frmNotaEncomendaEditar::ModeloMostrado()
{
    Label1->setVisible(!m_mostraFornecimento);
    Text1->setVisible(!m_mostraFornecimento);
    // A hidden box gives its height to the others.
    m_caixas->setRowStretch(0, m_mostraFornecimento ? 0 : 1);
}

bool frmNotaEncomendaEditar::GravaModelos()
{
    if (m_soLeitura) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEditarSoLeitura), MsgBoxCentrada::Aviso);
        return false;
    }
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const ModelosEncomenda::Modelos omissao = ModelosEncomenda::PorOmissaoControlo(NomeEmpresaActiva);
        // The lambda borrows base and omissao by reference, which holds because Gravou calls it
        // before this function returns.
        return Gravou(ModelosEncomenda::GravarLidos(base, EsquemaControloCustos::TabelaActual(QStringLiteral("Layout")), m_lidos, m_modelos),
                      [&base, &omissao] { return ModelosEncomenda::LerLidos(base, omissao); });
    } catch (const std::exception &erro) {
        BaseControlo::AvisaFalha(erro, BaseControlo::CaminhoFicheiro(PastaControlo));
        return false;
    }
}
