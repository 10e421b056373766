import { extraStatChanceLines, extraStatPaths } from './extraStats';
import type { MythicGrade } from '../../loot/mythicProfile';

export interface ExtraStatChancesProps {
  readonly grade: MythicGrade;
  readonly quality: number;
}

/** The chances a copy of this quality gains its extra stats. */
export function ExtraStatChances({ grade, quality }: ExtraStatChancesProps) {
  return (
    <ul className="gear-lines">
      {extraStatChanceLines(grade, quality).map((line) => (
        <li key={line}>{line}</li>
      ))}
    </ul>
  );
}

export interface ExtraStatPathsProps {
  readonly grade: MythicGrade;
}

/** Which extra stats a copy can gain: the paired paths with their follow-ups, or the flat pool. */
export function ExtraStatPaths({ grade }: ExtraStatPathsProps) {
  const view = extraStatPaths(grade);
  if (view.kind === 'paired') {
    if (view.paths.length === 0)
      return (
        <p className="gear-hint">
          No eligible extra-stat paths. Configured primary stat types cannot also be selected as extras.
        </p>
      );
    return (
      <div className="gear-paths">
        <p className="gear-hint">
          First the extra-stat chance rolls. If it succeeds, one eligible path below is chosen. The second
          extra rolls only after the first lands and uses only that path’s options. At most four total stats
          fit on an item.
        </p>
        <ul className="gear-lines">
          {view.paths.map((path) => (
            <li key={path.text}>
              <strong>{path.text}</strong> {path.share}
              <div>Then one of these, if the second-extra roll succeeds:</div>
              {path.fourths.length === 0 ? (
                <div>No eligible second-extra option.</div>
              ) : (
                <ul>
                  {path.fourths.map((fourth) => (
                    <li key={fourth.text}>
                      {fourth.text} · {fourth.share}
                    </li>
                  ))}
                </ul>
              )}
            </li>
          ))}
        </ul>
      </div>
    );
  }
  if (view.choices.length === 0) return <p className="gear-hint">No eligible extra-stat choices.</p>;
  return (
    <div className="gear-paths">
      <p className="gear-hint">
        Each successful extra roll picks a stat from this pool, skipping types already on the copy. Later
        picks are reweighted after earlier picks; at most four total stats fit.
      </p>
      {view.sharesHidden && (
        <p className="gear-hint">Selection shares depend on which optional primary stats landed.</p>
      )}
      <ul className="gear-lines">
        {view.choices.map((choice) => (
          <li key={choice.text}>{choice.share ? `${choice.text} · ${choice.share}` : choice.text}</li>
        ))}
      </ul>
    </div>
  );
}
