/*
 * Builds a budget and a price database in a temporary folder, fills them with known texts and
 * points the program's globals at them, so that a print test starts from a known state. The
 * constructor first copies the print globals into members, and the destructor puts those copies
 * back after it has deleted the windows, emptied the registries and closed both databases. In
 * between, reabre swaps only the budget's connection, and the two readers fetch what a printout
 * has stored.
 */
#include "printing/ImpressaoFixture.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "platform/print/PrintTargets.h"
#include "platform/settings/Settings.h"
#include "printing/JanelasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/Fixture.h"

#include <QApplication>

namespace {

// The settings deleted at the end. A test that makes the dialog store another key needs it added
// here, or nothing in this class removes it.
const char *const impressaoChaves[] = {"mostraiva", "valoriva", "notacabecalho", "notarodape", "posicaologo"};

} // namespace

ImpressaoFixture::ImpressaoFixture()
    : m_empresa(NomeEmpresaImpressao), m_fonte(NomeFonteImpressao), m_logotipo(CaminhoLogotipo),
      m_rodape(TextoRodape), m_margem(MargemTopoImpressao), m_escala(EscalaImpressao),
      m_tamanho(TamanhoLetraImpressao), m_logotipoVisivel(LogotipoVisivel), m_directa(ImpressaoDirecta),
      m_bloqueado(OrcamentoBloqueado)
{
    Linguagens2::CarregaTextos();
    // The creators take no argument, so each path global is set before its creator is called.
    CaminhoBaseDados = m_pasta.path(QStringLiteral("Precos.bdd"));
    BasesDeDados::CriarBaseDados();
    m_caminho = m_pasta.path(QStringLiteral("Obra.bvx"));
    CaminhoOrcamento = m_caminho;
    BasesDeDados::CriarOrcamento();
    DbBaseDados = db::Database::open(CaminhoBaseDados);
    DbOrcamento = db::Database::open(m_caminho);
    OrcamentoBloqueado = false;
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("UPDATE Notas SET Cabecalho = 'Cabeça', Rodape = 'Pé'"));
    DbBaseDados.execute(fixtureDoor(), QStringLiteral("UPDATE Notas SET Cabecalho = 'Modelo cabeça', Rodape = 'Modelo pé'"));
    const char *linhas[] = {"Moradia T3", "Braga", "Ana Sousa", "P-17"};
    // Rows count from 1: "Moradia T3" goes to row 1 and "P-17" to row 4, which the dialog shows in
    // TXTC[2] to TXTC[5].
    for (int i = 0; i < 4; ++i)
        PropriedadesOrcamento::Gravar(DbOrcamento, i + 1, QString::fromUtf8(linhas[i]));
    PropriedadesOrcamento::Gravar(DbOrcamento, PropriedadesOrcamento::LinhaPrazo, QStringLiteral("90 dias"));

    NomeEmpresaImpressao = QStringLiteral("Construções Lda");
    MargemTopoImpressao = 0;
    TamanhoLetraImpressao = 10;
    NomeFonteImpressao = QStringLiteral("Arial");
    CaminhoLogotipo.clear();
    LogotipoVisivel = false;
    EscalaImpressao = 25;
    TextoRodape.clear();
    ImpressaoDirecta = false;
    registerPrintingWindows();
}

ImpressaoFixture::~ImpressaoFixture()
{
    for (ChildWindow *janela : WindowRegistry::loaded())
        delete janela;
    // Deletions posted with deleteLater run here, while both databases are still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowRegistry::clear();
    RegistoRelatorios::Limpa();
    // An empty factory replaces the target a test registered, so the next test finds the PDF
    // button disabled.
    print::registerTarget(print::TargetPdf, {});
    for (const char *chave : impressaoChaves)
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave));
    DbOrcamento.close();
    DbBaseDados.close();
    CaminhoOrcamento.clear();
    CaminhoBaseDados.clear();
    NomeEmpresaImpressao = m_empresa;
    NomeFonteImpressao = m_fonte;
    CaminhoLogotipo = m_logotipo;
    TextoRodape = m_rodape;
    MargemTopoImpressao = m_margem;
    EscalaImpressao = m_escala;
    TamanhoLetraImpressao = m_tamanho;
    LogotipoVisivel = m_logotipoVisivel;
    ImpressaoDirecta = m_directa;
    OrcamentoBloqueado = m_bloqueado;
}

// The flag and the open mode change together, so a write that ignored the flag would still meet a
// read-only connection.
void ImpressaoFixture::reabre(bool bloqueado)
{
    DbOrcamento.close();
    OrcamentoBloqueado = bloqueado;
    DbOrcamento = db::Database::open(m_caminho, bloqueado ? db::Database::Mode::ReadOnly : db::Database::Mode::ReadWrite);
}

QString ImpressaoFixture::propriedade(int linha)
{
    return PropriedadesOrcamento::Ler(DbOrcamento, linha).toText();
}

QString ImpressaoFixture::definicao(const char *chave, const QString &omissao)
{
    return settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave), omissao);
}
