/** The assemblies view's left column: find and filter the game's recipes, start a new one, open one. */
import type { ReactNode } from 'react';
import type { AssemblyRecipe } from './assemblyRecipe';
import {
  LOADING_ASSEMBLIES,
  RECIPE_FILTERS,
  recipeCount,
  recipeRow,
  shownRecipes,
  type RecipeFilter,
} from './assemblyTexts';

export interface RecipeListProps {
  /** The Build window's view tabs, drawn at the top of the column. */
  readonly tabs?: ReactNode;
  /** The game's recipes; null while they are read. */
  readonly recipes: readonly AssemblyRecipe[] | null;
  readonly query: string;
  readonly filter: RecipeFilter;
  /** The zone chosen in the Build window; null for none or all zones. */
  readonly zone: number | null;
  /** The recipe open in the form, which the list marks. */
  readonly openId: number | undefined;
  readonly busy: boolean;
  readonly onQuery: (query: string) => void;
  readonly onFilter: (filter: RecipeFilter) => void;
  readonly onNew: () => void;
  readonly onOpen: (id: number) => void;
}

export function RecipeList(props: RecipeListProps) {
  const { recipes, query, filter, zone, busy } = props;
  const shown = recipes && shownRecipes(recipes, query, filter, zone);
  return (
    <div className="build-list recipe-list">
      {props.tabs}
      <input
        type="search"
        aria-label="Find recipe, result, part or tool"
        placeholder="Find recipe, result, part or tool"
        value={query}
        onChange={(event) => props.onQuery(event.target.value)}
      />
      <div className="build-actions" role="group" aria-label="Show recipes">
        {RECIPE_FILTERS.map((each) => (
          <button
            type="button"
            key={each}
            className="recipe-chip"
            aria-pressed={each === filter}
            disabled={each === 'This Zone' && zone === null}
            onClick={() => props.onFilter(each)}
          >
            {each}
          </button>
        ))}
      </div>
      <button type="button" disabled={busy} onClick={props.onNew}>
        + New recipe
      </button>
      <p className="build-count" role="status">
        {shown ? recipeCount(shown.length) : LOADING_ASSEMBLIES}
      </p>
      <ul className="build-rows" aria-label="Recipes">
        {shown?.map((recipe) => {
          const [title, result, owner] = recipeRow(recipe);
          return (
            <li key={recipe.id}>
              <button
                type="button"
                className="recipe-row"
                aria-current={recipe.id === props.openId ? 'true' : undefined}
                disabled={busy}
                onClick={() => props.onOpen(recipe.id)}
              >
                <span className="recipe-row__title">
                  <span>{title}</span>
                  <span className="recipe-verb">{recipe.verb}</span>
                </span>
                <span className="recipe-row__line">{result}</span>
                <span className="recipe-row__line">{owner}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </div>
  );
}
