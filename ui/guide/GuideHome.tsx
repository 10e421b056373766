/** The list the guide opens on: the home page's welcome, a section's topics, or the search results. */
import { NO_MATCHING_TOPICS, type GuideListing } from './guideListing';

export interface GuideHomeProps {
  readonly listing: GuideListing;
  readonly onOpen: (page: string) => void;
  readonly onClientSection: () => void;
}

export function GuideHome({ listing, onOpen, onClientSection }: GuideHomeProps) {
  const empty = listing.topics.length === 0 && listing.classes.length === 0;
  return (
    <div className="guide-home">
      <h3>{listing.heading}</h3>
      {listing.home && (
        <div className="guide-shortcuts">
          <button type="button" onClick={onClientSection}>
            Using the client
          </button>
          <button type="button" onClick={() => onOpen('multichar-autopilot')}>
            Run a party from one window
          </button>
          <button type="button" onClick={() => onOpen('lua-scripts')}>
            Write a Lua script
          </button>
        </div>
      )}
      {empty && <p className="guide-note">{NO_MATCHING_TOPICS}</p>}
      <ul className="guide-list">
        {listing.topics.map((topic) => (
          <li key={topic.id}>
            <button type="button" className="guide-entry" onClick={() => onOpen(topic.id)}>
              <span className="guide-eyebrow">{topic.category}</span>
              <strong>{topic.title}</strong>
              <span className="guide-entry-text">{topic.paragraphs[0]}</span>
            </button>
          </li>
        ))}
      </ul>
      {listing.classes.length > 0 && (
        <section>
          <h4>Classes</h4>
          <ul className="guide-list">
            {listing.classes.map((entry) => (
              <li key={entry.page}>
                <button type="button" className="guide-entry" onClick={() => onOpen(entry.page)}>
                  <strong>{entry.name}</strong>
                  <span className="guide-entry-text">{entry.description}</span>
                </button>
              </li>
            ))}
          </ul>
        </section>
      )}
    </div>
  );
}
