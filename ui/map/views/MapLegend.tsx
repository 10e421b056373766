/** The zone map's legend: deathtraps, one-way exits, doors, stairs and what door states mean. */
export function MapLegend() {
  return (
    <section className="map-legend" aria-label="Map legend">
      <ul>
        <li>
          <span className="legend-sign deathtrap">!</span> Deathtrap
        </li>
        <li>
          <span className="legend-sign oneway">─➜</span> One-way: red half has no return
        </li>
        <li>
          <span className="legend-sign">▯</span> Door location
        </li>
        <li>▲ / ▼ Stairs · short links leave this floor</li>
      </ul>
      <p className="note">
        Door states update only in the selected character’s current room: □ open, ▮ closed, × locked. Other
        doors are static export markers.
      </p>
    </section>
  );
}
