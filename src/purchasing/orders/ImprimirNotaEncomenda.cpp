/*
 * Prints a site supply's order straight to the printer, on the sheet that ImprimirNotaEncomenda2
 * draws. Imprimir first looks up the supplier's register row and stops before drawing when there
 * is none. With the row it composes the supplier's text, gathers the logos, reference and footer,
 * and hands them all to the sheet.
 */
#include "purchasing/orders/ImprimirNotaEncomenda.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/data/EncomendaFornecimento.h"
#include "firm/BaseConfiguracao.h"
#include "platform/fs/StoredPath.h"

#include <QDate>

namespace ImprimirNotaEncomenda {

namespace {

constexpr int kImpressaoSemFornecedor = 6860;
constexpr int kImpressaoReferencia = 16925, kImpressaoContribuinte = 16926;

QString impressaoTexto(const std::optional<db::Value> &v)
{
    return v && !v->isNull() ? v->toText() : QString();
}

// TextoFornecedor and the notice in Imprimir both ask this, so they agree on when a licence is
// lacking.
bool impressaoSemAlvara(const db::Value &alvara)
{
    return alvara.isNull() || alvara.toText().isEmpty();
}

} // namespace

QString TextoFornecedor(const QString &nome, const db::Value &contribuinte, const db::Value &alvara, const db::Value &alvaraTipo,
                        bool contrato)
{
    QString texto = nome + QLatin1Char(' ') + Linguagens2::Traduz(kImpressaoContribuinte).arg(contribuinte.isNull() ? QString() : contribuinte.toText());
    if (!contrato || impressaoSemAlvara(alvara))
        return texto;
    // The type is compared as a number, so " 1" and "1.0" are a licence too; a text that is no
    // number is a certificate.
    bool numero = false;
    // A null type leaves numero false and so prints as a certificate.
    const double tipo = alvaraTipo.isNull() ? 0 : alvaraTipo.toText().trimmed().toDouble(&numero);
    const bool licenca = numero && tipo == 1;
    return texto + QStringLiteral("\r\n\r\n") + (licenca ? Linguagens2::Traduz(16786) : Linguagens2::Traduz(16787)) + alvara.toText();
}

bool Imprimir(QWidget *owner, print::PrintSurface &superficie, db::Database &controlo, const QString &pastaControlo,
              const Encomenda &encomenda, const ImprimirNotaEncomenda2::Opcoes &opcoes)
{
    const std::optional<EncomendaFornecimento::Identidade> id = EncomendaFornecimento::LeFornecedor(controlo, encomenda.fornecedor);
    if (!id) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kImpressaoSemFornecedor), MsgBoxCentrada::Aviso);
        return false;
    }
    // A copy, so the caller's order keeps the bare supplier name.
    NotaEncomenda::DadosEncomenda dados = encomenda.dados;
    // The notice does not stop the printout: the contract goes out without the licence text.
    if (opcoes.contrato && impressaoSemAlvara(id->alvara))
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(16788), MsgBoxCentrada::Ok);
    // Because obra is passed below, the sheet prints this text as it stands and does not add the
    // taxpayer number itself.
    dados.fornecedor = TextoFornecedor(dados.fornecedor, id->contribuinte, id->alvara, id->alvaraTipo, opcoes.contrato);

    ImprimirNotaEncomenda2::Obra obra;
    obra.logoEsquerdo = fs::pathInFolder(pastaControlo, QStringLiteral("carvelo.bmp"));
    obra.logoDireito = fs::pathInFolder(pastaControlo, QStringLiteral("carvelo2.jpg"));
    obra.referencia = Linguagens2::Traduz(kImpressaoReferencia).arg(encomenda.referencia);
    // The parameters count from 1 and the array from 0: rodape_2 lands in rodape[1]. A missing or
    // null one becomes empty text.
    for (int k = 0; k < 7; ++k)
        obra.rodape[size_t(k)] = impressaoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("rodape_%1").arg(k + 1)));
    obra.fonteRodape = impressaoTexto(BaseConfiguracao::LeParametro(pastaControlo, QStringLiteral("rodape_fonte")));
    ImprimirNotaEncomenda2::Opcoes o = opcoes;
    // The sheet tests directa before previsao, so this overrides a preview asked for in opcoes.
    o.directa = true;
    ImprimirNotaEncomenda2::Imprimir(owner, superficie, dados, o, &obra);
    return true;
}

} // namespace ImprimirNotaEncomenda
