/** Dates of the account replies as the game's home time zone shows them. */

/** Short month, day and year as the game's home time zone, America/Chicago, shows the moment. */
export function formatCentralDate(seconds: number): string {
  return new Date(seconds * 1000).toLocaleDateString('en-US', {
    month: 'short',
    day: 'numeric',
    year: 'numeric',
    timeZone: 'America/Chicago',
  });
}
