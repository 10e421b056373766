/**
 * The conditions of a zone's reset commands as builders read them. The game may use numbers the client has
 * no words for; such a number is shown as itself and offered as its own choice, so that showing a command
 * never turns its condition into another one.
 */
const conditionNames: ReadonlyMap<number, string> = new Map([
  [0, 'always'],
  [1, 'if the command above succeeded'],
  [2, 'if the command above failed'],
  [3, 'if the mob above loaded'],
  [4, 'if the chance roll above failed'],
  [6, 'if the mob above did not load'],
]);

export const resetConditionLabel = (condition: number): string =>
  conditionNames.get(condition) ?? `condition ${condition}`;

/** The choices of a condition field: the known conditions, and the current one when it is not among them. */
export function resetConditionChoices(current: number): [condition: number, label: string][] {
  const choices = [...conditionNames];
  if (!conditionNames.has(current)) choices.push([current, resetConditionLabel(current)]);
  return choices.sort((a, b) => a[0] - b[0]);
}
