/* One form through the C interface, and its morphs and gloss. */
#include <stdio.h>
#include <string.h>
#include <tarnel/tarnel.h>

int main(void) {
  char text[64], morphs[64], gloss[64];
  tarnel_buffer t = {text, sizeof text, 0};
  tarnel_buffer m = {morphs, sizeof morphs, 0};
  tarnel_buffer g = {gloss, sizeof gloss, 0};
  const char* stem = "ta";
  const char* agent = tarnel_menu_argument(7);   /* cə̂, third person */
  const char* patient = tarnel_menu_argument(0); /* ŋô, first person */
  const char* prefix = tarnel_menu_prefix(2);    /* næ */
  int status = tarnel_form_segment(stem, strlen(stem), agent, strlen(agent), patient,
                                   strlen(patient), prefix, strlen(prefix), &t, &m, &g);
  if (status != TARNEL_FORM) return 1;
  printf("%s %s %s\n", text, morphs, gloss);
  return 0;
}
