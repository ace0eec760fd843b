#pragma once

#include <QString>

// The firm's online task board, shown in the user's own browser. The program has no browser
// engine of its own, so it opens the board's home page and drives nothing inside the page.
class frmBrowser final
{
public:
    // The setting (section "Settings") that holds the board's home page.
    static constexpr const char *ChaveEndereco = "EnderecoQuadroTarefas";

    // Opens the home page in the browser. False, after telling the user, when no http or https
    // address is set or no browser could be started.
    static bool Form_Load();
};
