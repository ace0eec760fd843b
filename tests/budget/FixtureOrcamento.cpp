/*
 * Builds a small budget on disk through the program's own creation functions and leaves it open in
 * the globals for a test to use. The fixture's saved-state member is its first, so currency, paths
 * and mode flags are captured before the constructor body changes them, and its destructor closes
 * the databases and puts the values back. Two helpers stand apart: one answers the next context
 * menu by keyword, the other sets the display currency. Stored amounts stay in escudos whichever
 * currency is displayed.
 */
#include "budget/FixtureOrcamento.h"

#include "budget/engine/EscritaOrcamento.h"
#include "common/Globais.h"
#include "common/grid/PopUp.h"
#include "common/Linguagens2.h"
#include "storage/BasesDeDados.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

EstadoGlobalGuardado::EstadoGlobalGuardado()
    : m_divisor(DivisorMoeda), m_decimais(DecimaisMoeda), m_simbolo(SimboloMoeda), m_tipo(TipoMoeda),
      m_caminhoOrcamento(CaminhoOrcamento), m_caminhoBaseDados(CaminhoBaseDados), m_caminhoAutos(CaminhoAutos),
      m_bloqueado(OrcamentoBloqueado), m_reorcamentacao(ModoReorcamentacao)
{
}

EstadoGlobalGuardado::~EstadoGlobalGuardado()
{
    // The databases are closed, not restored: one that was open before the fixture is not opened
    // again, though its path global does come back.
    DbOrcamento.close();
    DbBaseDados.close();
    DbAutos.close();
    DivisorMoeda = m_divisor;
    DecimaisMoeda = m_decimais;
    SimboloMoeda = m_simbolo;
    TipoMoeda = m_tipo;
    CaminhoOrcamento = m_caminhoOrcamento;
    CaminhoBaseDados = m_caminhoBaseDados;
    CaminhoAutos = m_caminhoAutos;
    OrcamentoBloqueado = m_bloqueado;
    ModoReorcamentacao = m_reorcamentacao;
}

void DefineEscolhaMenu(const QString &palavra)
{
    if (palavra.isEmpty()) {
        PopUp::DefineExecutorMenu({});
        return;
    }
    // The keyword is captured by value because the executor runs later, when a menu is shown,
    // after the caller's string may be gone.
    PopUp::DefineExecutorMenu([palavra](QMenu &menu) -> QAction * {
        // The search covers the menu's own actions and does not go down into submenus.
        for (QAction *a : menu.actions())
            if (a->data().toString() == palavra && a->isVisible() && a->isEnabled())
                return a;
        // A missing item fails the test but does not stop it; the null answer means that no action
        // is chosen.
        ADD_FAILURE() << "no item " << palavra.toStdString();
        return nullptr;
    });
}

void UsaEuros()
{
    TipoMoeda = QStringLiteral("1");
    // Prices are divided by this for display, so a stored 1000 shows as 1000 / 200.482 = 4.99.
    DivisorMoeda = EscudosPorEuro;
    DecimaisMoeda = 2;
    SimboloMoeda = QStringLiteral(" €");
}

FixtureOrcamento::FixtureOrcamento()
{
    using namespace EscritaOrcamento;
    Linguagens2::CarregaTextos();
    UsaEuros();
    m_caminhoBaseDados = m_pasta.path(QStringLiteral("Precos.bdd"));
    m_caminho = m_pasta.path(QStringLiteral("Fixture.bvx"));
    // The creators take no path argument, so each path global is set before the creator that goes
    // with it is called.
    CaminhoBaseDados = m_caminhoBaseDados;
    BasesDeDados::CriarBaseDados();
    CaminhoOrcamento = m_caminho;
    BasesDeDados::CriarOrcamento();
    DbBaseDados = db::Database::open(m_caminhoBaseDados);
    DbOrcamento = db::Database::open(m_caminho);

    db::Transaction t(DbOrcamento);
    db::Database &o = DbOrcamento;
    // The new budget must already hold a group and a direct-price category; the lowest ID of each
    // is used below.
    grupo = o.scalar(QStringLiteral("SELECT MIN(ID) FROM Grupos")).toLong();
    categoria = o.scalar(QStringLiteral("SELECT MIN(ID) FROM PrecosDirectos")).toLong();
    R1 = NovoRecurso(o, grupo, Materiais, QStringLiteral("Cimento"), QStringLiteral("kg"), 1000, QStringLiteral("01-01-2024"));
    R2 = NovoRecurso(o, grupo, MaoDeObra, QStringLiteral("Pedreiro"), QStringLiteral("h"), 2500, QStringLiteral("01-01-2024"));
    R3 = NovoRecurso(o, grupo, Equipamentos, QStringLiteral("Betoneira"), QStringLiteral("h"), 400, QStringLiteral("01-01-2024"));
    // Created from the innermost activity outwards and linked afterwards, since a link needs the
    // IDs of both its ends.
    C = NovaActividade(o, grupo, QStringLiteral("Argamassa"), QStringLiteral("m3"));
    B = NovaActividade(o, grupo, QStringLiteral("Assentamento"), QStringLiteral("m2"));
    A = NovaActividade(o, grupo, QStringLiteral("Alvenaria"), QStringLiteral("m2"));
    RecursoEmActividade(o, C, R1, 2);
    RecursoEmActividade(o, C, R3, 1);
    RecursoEmActividade(o, B, R2, 1);
    ActividadeEmActividade(o, B, C, 3);
    RecursoEmActividade(o, A, R1, 0.5);
    ActividadeEmActividade(o, A, B, 2);

    Artigo cap;
    cap.ordem = 1;
    cap.bold = true;
    cap.art = QStringLiteral("1");
    cap.descricao = QStringLiteral("Alvenarias");
    capitulo = NovoArtigo(o, cap);

    // This one object is reused for the three priced articles, so chapter level, margin and unit
    // carry over from one to the next.
    Artigo a;
    a.capitulo = 1;
    a.margem = 1.25;
    a.unidade = QStringLiteral("m2");
    a.ordem = 2;
    a.art = QStringLiteral("1.1");
    a.descricao = QStringLiteral("Parede de alvenaria");
    a.quantidade = 10.0;
    art1 = NovoArtigo(o, a);
    ActividadeEmArtigo(o, art1, A, 4);

    a.ordem = 3;
    a.art = QStringLiteral("1.2");
    a.descricao = QStringLiteral("Remate com preço directo");
    a.quantidade = 2.5;
    a.precoDirecto = 50000.0;
    a.tipoPrecoDirecto = categoria;
    art2 = NovoArtigo(o, a);
    RecursoEmArtigo(o, art2, R2, 1);

    a.ordem = 4;
    a.art = QStringLiteral("1.3");
    a.descricao = QStringLiteral("Enchimento");
    a.quantidade = 3.0;
    // Back to null, or art3 would inherit the 50000 direct price and the category set for art2.
    a.precoDirecto = db::Value();
    a.tipoPrecoDirecto = db::Value();
    art3 = NovoArtigo(o, a);
    ActividadeEmArtigo(o, art3, C, 1);
    RecursoEmArtigo(o, art3, R3, 2);
    t.commit();
}

FixtureOrcamento::~FixtureOrcamento() = default;

void FixtureOrcamento::reabre(bool bloqueado)
{
    // The access mode is chosen at opening, so the file is closed first; the flag and the mode
    // change together to agree with each other.
    DbOrcamento.close();
    OrcamentoBloqueado = bloqueado;
    DbOrcamento = db::Database::open(m_caminho, bloqueado ? db::Database::Mode::ReadOnly : db::Database::Mode::ReadWrite);
}

QByteArray FixtureOrcamento::conteudo() const
{
    // Read from the disk and not through the database connection; a file that cannot be opened
    // gives an empty array.
    QFile f(m_caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
