/** A class's page: the one-line description, then the full class guide the game publishes, when it has. */
import type { InspectionRef } from '../session/gameLine';
import { inspectionAnchor } from '../character/inspection/availability';
import { classKey } from '../session/party';
import { classGuideOf, type ClassAbility } from './guideClasses';
import type { ClassGuideLoad } from './useClassGuides';

export const CLASS_GUIDE_LOADING = 'Loading the full class guide from the game…';
export const CLASS_GUIDE_FAILED =
  'Full class guides will appear after the game provides them. You can also read HELP for your class in the game.';

/** Levels the experience table shows. */
const XP_LEVELS = 30;

export interface GuideClassPageProps {
  readonly name: string;
  readonly description: string;
  readonly load: ClassGuideLoad;
  /** Ability names become inspection anchors. */
  readonly inspection: boolean;
  /** The guide character is logged in: the game's help can be asked for. */
  readonly canAsk: boolean;
  readonly onAskHelp: (command: string) => void;
}

function AbilityLine({
  ability,
  inspection,
}: {
  readonly ability: ClassAbility;
  readonly inspection: boolean;
}) {
  const ref: InspectionRef = { source: 'ability', name: ability.name };
  return (
    <li>
      {ability.level > 0 && `Level ${ability.level} · `}
      <strong {...inspectionAnchor(ref, inspection)}>{ability.name}</strong>
      {ability.description !== '' && <span className="guide-ability-text"> {ability.description}</span>}
    </li>
  );
}

export function GuideClassPage({
  name,
  description,
  load,
  inspection,
  canAsk,
  onAskHelp,
}: GuideClassPageProps) {
  const guide = load.kind === 'loaded' ? classGuideOf(load.guides, classKey(name)) : undefined;
  const grouping = new Intl.NumberFormat();
  return (
    <article className="guide-page">
      <p className="guide-eyebrow">Classes</p>
      <h3>{name}</h3>
      <p className="guide-tagline">{guide?.tagline ?? description}</p>
      {guide ? (
        <>
          {guide.intro.map((paragraph, index) => (
            <p key={index}>{paragraph}</p>
          ))}
          {guide.sections.map((section, index) => (
            <section key={index} className="guide-class-section">
              <h4>{section.title}</h4>
              <ul>
                {section.abilities.map((ability, at) => (
                  <AbilityLine key={at} ability={ability} inspection={inspection} />
                ))}
              </ul>
            </section>
          ))}
          {guide.seeAlso !== '' && <p>Related game help: {guide.seeAlso}</p>}
          <details className="guide-xp">
            <summary>Experience required by level</summary>
            <table>
              <thead>
                <tr>
                  <th scope="col">Level</th>
                  <th scope="col">Total XP</th>
                </tr>
              </thead>
              <tbody>
                {guide.xp.slice(1, XP_LEVELS + 1).map((total, index) => (
                  <tr key={index}>
                    <td>{index + 1}</td>
                    <td>{grouping.format(total)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </details>
        </>
      ) : (
        <p className="guide-note">{load.kind === 'loading' ? CLASS_GUIDE_LOADING : CLASS_GUIDE_FAILED}</p>
      )}
      <div className="guide-actions">
        <button type="button" disabled={!canAsk} onClick={() => onAskHelp(`help ${name.toLowerCase()}`)}>
          Read game help · {name}
        </button>
      </div>
    </article>
  );
}
