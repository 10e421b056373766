/**
 * The "What's new" tab of the settings: the changelog as it stands, one section per entry in table order.
 * Versions repeat, so sections and bullets are keyed by their position.
 */
import { changelogEntries } from './changelog';

export function WhatsNewTab() {
  return (
    <div className="whats-new">
      <h2>Varnholt New Client version history</h2>
      <p className="hint">
        Summaries of player-facing changes by version. Earlier entries are backfilled from the project
        changelog and Git history.
      </p>
      {changelogEntries.map((entry, position) => (
        <section key={position} className="whats-new-version">
          <h3>{`Version ${entry.version}`}</h3>
          <ul>
            {entry.changes.map((change, index) => (
              <li key={index}>{change}</li>
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
