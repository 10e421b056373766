import { scriptLinks } from '../editors/fightDisplay';

/** A button for every game script the fight's settings name; each opens that script in the Build window. */
export function FightScriptLinks({
  content,
  onEdit,
  disabled,
}: {
  readonly content: unknown;
  readonly onEdit: (script: number) => void;
  readonly disabled?: boolean;
}) {
  const links = scriptLinks(content);
  if (links.length === 0) return null;
  return (
    <div className="review-row" role="group" aria-label="Scripts of this fight">
      {links.map((link) => (
        <button key={link.vnum} type="button" disabled={disabled} onClick={() => onEdit(link.vnum)}>
          {link.label}
        </button>
      ))}
    </div>
  );
}
