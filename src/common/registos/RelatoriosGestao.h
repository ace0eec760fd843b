#pragma once

#include <QString>

#include <functional>

// The management reports (the general report and the production report) and the weekly report
// mail, which the management indicators compute and send. Windows of other areas (the works
// register, the report viewer) reach them through here; while the indicators have not set them,
// the commands that would use them stay disabled.
namespace RelatoriosGestao {

struct Servicos
{
    // "RELATÓRIO GERAL" over the year's company figures and every work under planning control.
    // Both reports are empty, once the user has been told why, when their data could not be read.
    std::function<QString()> geral;
    // "RELATÓRIO DE PRODUÇÃO" of one site director's works; an empty name gives every work.
    std::function<QString(const QString &diretor)> producao;
    // Mails html as the weekly report to destinatario (one address or several); false, once the
    // user has been told why, when nothing was sent.
    std::function<bool(const QString &html, const QString &destinatario)> enviaSemanal;
};

// The indicators set them at start-up; empty functions take them away.
void Define(Servicos servicos);
// All three are set.
bool Disponivel();
const Servicos &Registados();

} // namespace RelatoriosGestao
