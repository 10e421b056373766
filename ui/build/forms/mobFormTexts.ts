/** Why the mobile form shows a loot setting the engine cannot edit, after the sentence that names it. */
export const PRESERVED_FIELD_NOTE =
  ' This prototype field is preserved by the source game, but this engine cannot read or save it yet.';
