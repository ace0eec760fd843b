/*
 * Builds the calendar rows by joining task definitions with the done marks of a year and the list
 * of people. Sistema and Obras load both sets through DadosTarefas, look up each task's marks by
 * task Id and work code, and hand them to one shared row builder; Definicoes uses the same builder
 * without marks. The functions keep no state, so every call reads the files again.
 */
#include "quality/data/ModeloCalendarioTarefas.h"

namespace ModeloCalendarioTarefas {

namespace {

using EsquemaQualidade::Vista;

// First exact match, case included. The pointer goes into the caller's vector and holds only while
// that vector is unchanged.
const UtilizadoresControlo::Utilizador *pessoaDe(const Pessoas &pessoas, const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    for (const auto &p : pessoas)
        if (p.nome == nome)
            return &p;
    return nullptr;
}

// Crosses plan and mark month by month: planned and marked gives Feito, marked alone
// FeitoNaoPlaneado, planned alone Planeado, neither NaoPlaneado.
std::array<Estado, 12> estados(const DadosTarefas::Meses &planeados, const DadosTarefas::Meses &feitos)
{
    std::array<Estado, 12> e{};
    for (size_t m = 0; m < 12; ++m)
        e[m] = feitos[m] ? (planeados[m] ? Estado::Feito : Estado::FeitoNaoPlaneado)
                         : (planeados[m] ? Estado::Planeado : Estado::NaoPlaneado);
    return e;
}

// pessoa comes apart from the definition because a site-direction row belongs to the work's
// director and not to the definition's nome. An unknown person leaves the colour unset.
Linha linha(const DadosTarefas::Definicao &d, const QString &pessoa, const DadosTarefas::Meses &feitos,
            const Pessoas &pessoas, const QString &responsavel)
{
    Linha l;
    l.definicao = d;
    l.pessoa = pessoa;
    l.meses = estados(d.meses, feitos);
    if (const auto *p = pessoaDe(pessoas, pessoa))
        l.cor = std::array<int, 3>{p->corR, p->corG, p->corB};
    // Without the first test, a row with no person would belong to a user who has no responsible
    // name, since both are empty.
    l.minha = !pessoa.isEmpty() && pessoa == responsavel;
    return l;
}

// Compared with the stored responsavel field of a definition, so it must match the file's text
// exactly.
const QString directorGeral = QStringLiteral("Diretor de Obra");

} // namespace

// An empty login is turned away first, as it would otherwise match the first person with no
// account name.
QString ResponsavelDe(const Pessoas &pessoas, const QString &login)
{
    if (login.isEmpty())
        return {};
    for (const auto &p : pessoas)
        if (p.computador.compare(login, Qt::CaseInsensitive) == 0)
            return p.nome;
    return {};
}

// Later months and years are refused. On 22 May 2024 April may be marked and May may not; on 23
// May both may.
bool MesMarcavel(int ano, int mes, const QDate &hoje)
{
    return ano < hoje.year() || (ano == hoje.year() && (mes < hoje.month() || (mes == hoje.month() && hoje.day() > 22)));
}

std::vector<Linha> Sistema(const QString &pastaControlo, int ano, const Pessoas &pessoas, const QString &responsavel,
                           bool comDirectores)
{
    // Each file is read and closed before the next opens: on a server the two are read on one
    // session, lent from one to the other, where both open at once would need two.
    const auto tarefas = DadosTarefas::Definicoes::ListaDe(pastaControlo, Vista::Sistema);
    const auto feitas = DadosTarefas::Marcas::AnoDe(pastaControlo, Vista::Sistema, ano);
    std::vector<Linha> linhas;
    for (const auto &d : tarefas) {
        if (d.responsavel == directorGeral && !comDirectores)
            continue;
        // System marks have no work, so their key carries an empty code. A task without a mark row
        // is shown with no month done.
        const auto it = feitas.find({d.id, QString()});
        Linha l = linha(d, d.nome, it == feitas.end() ? DadosTarefas::Meses{} : it->second, pessoas, responsavel);
        if (const auto *p = pessoaDe(pessoas, d.nome))
            l.email = p->email;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::vector<Linha> Obras(const QString &pastaControlo, int ano, const std::vector<Obra> &obras,
                         const Pessoas &pessoas, const QString &responsavel)
{
    const auto tarefas = DadosTarefas::Definicoes::ListaDe(pastaControlo, Vista::Obras);
    const auto feitas = DadosTarefas::Marcas::AnoDe(pastaControlo, Vista::Obras, ano);
    std::vector<Linha> linhas;
    // One row for each pair of work and task: 3 works and 10 tasks make 30 rows.
    linhas.reserve(obras.size() * tarefas.size());
    for (const Obra &o : obras) {
        // The lookup and the row use the same normalised code; the raw one could miss its marks.
        const QString codigo = DadosTarefas::CodigoObra(o.codigo);
        // The tasks run inside the works, which keeps the rows of a work together as the
        // reminders' headings need.
        for (const auto &d : tarefas) {
            const auto it = feitas.find({d.id, codigo});
            Linha l = linha(d, o.director, it == feitas.end() ? DadosTarefas::Meses{} : it->second, pessoas, responsavel);
            l.obra = codigo;
            linhas.push_back(std::move(l));
        }
    }
    return linhas;
}

std::vector<Linha> Definicoes(const QString &pastaControlo, Vista vista, const Pessoas &pessoas)
{
    std::vector<Linha> linhas;
    // With no marks given, a month can only come out planned or not planned, and with no
    // responsible name no row is the user's.
    for (const auto &d : DadosTarefas::Definicoes::ListaDe(pastaControlo, vista))
        linhas.push_back(linha(d, d.nome, DadosTarefas::Meses{}, pessoas, QString()));
    return linhas;
}

} // namespace ModeloCalendarioTarefas
