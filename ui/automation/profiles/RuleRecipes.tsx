import type { AutopilotRule } from '../profileRecords';
import { healerStarterRules, recipeRule, type RuleRecipe } from '../starterRules';
import { newItemId } from './profileEditing';

const rescuers = ['warrior', 'paladin', 'antipaladin', 'monk', 'druid'];

/**
 * The rules the profile's classes can start from: each added switched off, to be reviewed, the emergency
 * ones at the top and Merciful Judgment at the end.
 */
export function RuleRecipes({
  classes,
  onRules,
  recipeId,
}: {
  /** The classes the profile is for, as `classKey` gives them. */
  readonly classes: readonly string[];
  readonly onRules: (change: (rules: readonly AutopilotRule[]) => readonly AutopilotRule[]) => void;
  /** An id for a recipe's rule that the store does not use yet. */
  readonly recipeId: () => string;
}) {
  const has = (key: string) => classes.includes(key);
  const rescue = rescuers.some(has);
  const addRecipe = (recipe: RuleRecipe) => onRules((latest) => [recipeRule(recipe, recipeId()), ...latest]);
  if (!has('cleric') && !has('thief') && !rescue) return null;
  return (
    <div className="stack">
      <div className="row">
        {has('cleric') && (
          <button
            type="button"
            onClick={() =>
              onRules((latest) => [
                ...latest,
                ...healerStarterRules().map((rule) => ({ ...rule, id: newItemId() })),
              ])
            }
          >
            Add Merciful Judgment rule
          </button>
        )}
        {has('thief') && (
          <button type="button" onClick={() => addRecipe('envenom')}>
            Maintain Envenom
          </button>
        )}
        {rescue && (
          <button type="button" onClick={() => addRecipe('rescue')}>
            Rescue attacked party member
          </button>
        )}
      </div>
      <p className="hint">
        Recipes start off: review and enable them. Put emergency actions above your usual attack.
      </p>
      {has('cleric') && (
        <p className="hint">
          Merciful Judgment waits for its cooldown and only casts above 50% mana. Put emergency healing above
          it.
        </p>
      )}
      {has('thief') && (
        <p className="hint">
          Envenom renews in combat when your blade is uncoated, you have 15 movement and you can act. On the
          current game connection it skips the attempt if you’re recovering or have a command waiting.
        </p>
      )}
      {rescue && (
        <p className="hint">
          The rescue recipe requires you to be the designated group tank, preventing tanks from trading the
          same enemy back and forth.
        </p>
      )}
    </div>
  );
}
