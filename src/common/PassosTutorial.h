#pragma once

// The start-up tutorial's steps (PassoTutorial). The composition editor and the two pickers move
// the step as they open and close, whether the tutorial window is open, hidden or not loaded;
// when it is loaded it shows the new step's message at once.
namespace PassosTutorial {

// The step a click on choice 1 or 2 leads to from passo; passo itself where the table has none.
int Escolha(int passo, int escolha);

// The composition editor opens or closes: from 11, 12 or 13 to 7, from any other step to 11.
void FormArtgActvRec();
// The resource picker opens or closes: from 111 to 12, from any other to 111.
void FormInserirRec();
// The activity picker opens or closes: from 121 to 13, from any other to 121.
void FormInserirActv();
// A new budget: step 3.
void FormNovoOrcamento();
// Shows message n in the tutorial window, when it is loaded; the step stays as it is.
void CarregaMensagem(int n);

} // namespace PassosTutorial
