-- Links between the manual's pages ("06-presets.md", "06-presets.md#sharing-a-preset") point into the one HTML
-- file that scripts/manual.sh builds: to the chapter's anchor ("#page-06-presets"), or straight to the anchor inside it.
function Link(link)
  local page, anchor = link.target:match("^([%w%-]+)%.md#(.+)$")
  if anchor then
    link.target = "#" .. anchor
    return link
  end
  page = link.target:match("^([%w%-]+)%.md$")
  if page then
    link.target = "#page-" .. page
    return link
  end
end
